#pragma once

// One request to the desktop portal over GDBus: the call, then the answer it announces on its
// request object. For this folder's own use; it includes GIO.

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/platform/file_dialog.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::platform {

inline constexpr std::string_view PLATFORM_LOG_TARGET = "orvel_nuv::platform";

struct PortalAnswer {
  // 0 done, 1 cancelled by the user, 2 failed.
  std::uint32_t response = 2;
  // The first of the answer's "uris", when it has one.
  std::optional<std::string> uri;
};

struct PortalCall {
  const char* interface = nullptr;
  const char* method = nullptr;
  // Builds the call's arguments around its options (which hold the handle token already).
  std::function<GVariant*(GVariantBuilder& options)> arguments;
};

// Subscribes to the answer before the call, so that an answer that comes at once is not missed;
// awaits the request's handle for the bus's handle wait, then the answer as long as the portal
// is on the bus. Blocks, so call it from blocking work. NO_PORTAL when no portal takes the call;
// NO_ANSWER when the handle does not come in time (the request is then closed, so that no
// dialog stays behind) or the portal leaves before it answers.
qelt2::expected<PortalAnswer, std::string> portal_request(const PortalBus& bus, const PortalCall& call);

}  // namespace orvel_nuv::platform
