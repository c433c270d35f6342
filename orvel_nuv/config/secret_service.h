#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "orvel_nuv/config/token_cipher.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

// Whether a Secret Service owns its name on the session bus: `Silent` when the bus did not
// answer within `wait`, which says nothing either way.
enum class SecretServicePresence { Absent, Present, Silent };
SecretServicePresence secret_service_presence(std::chrono::milliseconds wait);

// The token key kept in the Secret Service (made and stored there when missing); every call
// gives up after `wait`.
qelt2::expected<TokenKey, std::string> secret_service_key(std::chrono::milliseconds wait);
// Removes that key from the Secret Service (nothing to remove is no error).
qelt2::expected<void, std::string> forget_secret_service_key(std::chrono::milliseconds wait);

}  // namespace orvel_nuv::config
