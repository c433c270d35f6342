#include "orvel_nuv/config/secret_api.h"

#include "qelt2/core/dynamic_library.h"

namespace orvel_nuv::config {

namespace {

qelt2::expected<SecretApi, std::string> open_secret() {
  return qelt2::open_table<SecretApi>("libsecret unavailable", {"libsecret-1.so.0"},
                                      [](const qelt2::DynamicLibrary& l, SecretApi& api) {
                                        return l.resolve("secret_password_lookup_sync", api.password_lookup_sync) &&
                                               l.resolve("secret_password_store_sync", api.password_store_sync) &&
                                               l.resolve("secret_password_free", api.password_free) &&
                                               l.resolve("secret_password_clear_sync", api.password_clear_sync);
                                      });
}

}  // namespace

qelt2::expected<const SecretApi*, std::string> load_secret() { return qelt2::load_once<SecretApi, open_secret>(); }

}  // namespace orvel_nuv::config
