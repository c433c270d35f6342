#pragma once

#include <string>

#include "orvel_nuv/platform/file_dialog.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::platform {

// Hands the local file to the desktop's default application: through the portal's OpenURI, or
// GIO's default handler when no portal takes the call; never through a shell. Blocks, so call
// it from blocking work; the portal may show the user a choice of applications first, which is
// awaited as long as it is open. The error text when the file could not be handed over,
// NO_ANSWER when the portal took the request and gave it no handle within its wait.
qelt2::expected<void, std::string> open_with_default_app(const std::string& path, const PortalBus& bus = {});

}  // namespace orvel_nuv::platform
