#pragma once

#include <chrono>
#include <string>

#include "orvel_nuv/platform/file_dialog.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::platform {

// How long the portal's answer is awaited; it may show the user a choice of applications first.
inline constexpr std::chrono::minutes OPEN_ANSWER_WAIT{2};

// Hands the local file to the desktop's default application: through the portal's OpenURI, or
// GIO's default handler when no portal takes the call; never through a shell. Blocks, so call
// it from blocking work. The error text when the file could not be handed over, NO_ANSWER when
// the portal took the request and did not answer within OPEN_ANSWER_WAIT.
qelt2::expected<void, std::string> open_with_default_app(const std::string& path, const PortalBus& bus = {});

}  // namespace orvel_nuv::platform
