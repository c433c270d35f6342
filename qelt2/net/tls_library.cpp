#include "qelt2/net/tls_library.h"

#include <openssl/crypto.h>

#include <cstdint>

#include "qelt2/core/dynamic_library.h"

namespace qelt2::net {

void keep_tls_library_until_exit() {
  // Only the first set-up call decides whether OpenSSL cleans up at exit.
  static const bool kept = [] {
    using InitCrypto = int (*)(std::uint64_t, const OPENSSL_INIT_SETTINGS*);
    InitCrypto init = nullptr;
    const auto library = DynamicLibrary::open({"libcrypto.so.3"});
    return library && library->resolve("OPENSSL_init_crypto", init) && init(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
  }();
  (void)kept;
}

}  // namespace qelt2::net
