#pragma once

// The libsecret calls that keep the token key, loaded when the key is first looked up: linking
// libsecret would make every start of the program load it before the first frame.

#include <libsecret/secret.h>

#include <string>

#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

struct SecretApi {
  decltype(&secret_password_lookup_sync) password_lookup_sync;
  decltype(&secret_password_store_sync) password_store_sync;
  decltype(&secret_password_free) password_free;
  decltype(&secret_password_clear_sync) password_clear_sync;
};

// libsecret, loaded once and kept for the process.
qelt2::expected<const SecretApi*, std::string> load_secret();

}  // namespace orvel_nuv::config
