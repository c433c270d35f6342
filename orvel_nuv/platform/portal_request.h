#pragma once

// One request to the desktop portal over GDBus: the call, then the answer it announces on its
// request object. For this folder's own use; it includes GIO.

#include <gio/gio.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "orvel_nuv/platform/file_dialog.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::platform {

struct PortalAnswer {
  // 0 done, 1 cancelled by the user, 2 failed.
  std::uint32_t response = 2;
  // The first of the answer's "uris", when it has one.
  std::optional<std::string> uri;
  // False when the answer did not come within the wait.
  bool arrived = false;
};

struct PortalCall {
  const char* interface = nullptr;
  const char* method = nullptr;
  // Builds the call's arguments around its options (which hold the handle token already).
  std::function<GVariant*(GVariantBuilder& options)> arguments;
  // How long the answer is awaited.
  std::chrono::milliseconds wait{0};
};

// Subscribes to the answer before the call, so that an answer that comes at once is not missed;
// blocks, so call it from blocking work. NO_PORTAL when no portal takes the call.
qelt2::expected<PortalAnswer, std::string> portal_request(const PortalBus& bus, const PortalCall& call);

}  // namespace orvel_nuv::platform
