/*
 * Fills a table of OpenSSL function pointers at run time, so that callers reach the library
 * through the table and not through linked symbols. `load_openssl` is the entry that can fail: it
 * runs `open_openssl` through `load_once` and hands out a pointer to the table or the reason.
 * `openssl` is the short form for code that runs after a successful load, and has no way to report
 * a failure.
 */
#include "orvel_nuv/config/openssl_api.h"

#include "qelt2/core/dynamic_library.h"
#include "qelt2/net/tls_library.h"

namespace orvel_nuv::config {

namespace {

// libssl's handle also finds the symbols of libcrypto, which it needs.
qelt2::expected<OpenSslApi, std::string> open_openssl() {
  // Comes before any symbol is looked up, so no pointer enters the table until this request has
  // been made.
  qelt2::net::keep_tls_library_until_exit();
  // The one name tried is the soname of OpenSSL 3, so a system that has only another major version
  // gets the error. The pointer types come from the headers used at build time and must fit the
  // library found here.
  return qelt2::open_table<OpenSslApi>(
      "OpenSSL unavailable", {"libssl.so.3"}, [](const qelt2::DynamicLibrary& l, OpenSslApi& api) {
        // All or nothing: `&&` stops at the first symbol that is missing, and the whole result is
        // then false. Each string is paired with its field by hand, and the compiler can't tell
        // whether the string names the right function, so a new field in `OpenSslApi` needs its
        // own matching line here. The `ctrl` functions and `CRYPTO_free` are listed because many
        // OpenSSL calls, such as `OPENSSL_free`, are macros over them and have no symbol of their
        // own.
        return l.resolve("RAND_bytes", api.rand_bytes) && l.resolve("EVP_EncodeBlock", api.evp_encode_block) &&
               l.resolve("EVP_DecodeBlock", api.evp_decode_block) &&
               l.resolve("EVP_aes_256_gcm", api.evp_aes_256_gcm) &&
               l.resolve("EVP_CIPHER_CTX_new", api.evp_cipher_ctx_new) &&
               l.resolve("EVP_CIPHER_CTX_free", api.evp_cipher_ctx_free) &&
               l.resolve("EVP_CIPHER_CTX_ctrl", api.evp_cipher_ctx_ctrl) &&
               l.resolve("EVP_EncryptInit_ex", api.evp_encrypt_init_ex) &&
               l.resolve("EVP_EncryptUpdate", api.evp_encrypt_update) &&
               l.resolve("EVP_EncryptFinal_ex", api.evp_encrypt_final_ex) &&
               l.resolve("EVP_DecryptInit_ex", api.evp_decrypt_init_ex) &&
               l.resolve("EVP_DecryptUpdate", api.evp_decrypt_update) &&
               l.resolve("EVP_DecryptFinal_ex", api.evp_decrypt_final_ex) && l.resolve("TLS_method", api.tls_method) &&
               l.resolve("TLS_client_method", api.tls_client_method) &&
               l.resolve("TLS_server_method", api.tls_server_method) && l.resolve("SSL_CTX_new", api.ssl_ctx_new) &&
               l.resolve("SSL_CTX_free", api.ssl_ctx_free) && l.resolve("SSL_CTX_ctrl", api.ssl_ctx_ctrl) &&
               l.resolve("SSL_CTX_set_options", api.ssl_ctx_set_options) &&
               l.resolve("SSL_CTX_set_verify", api.ssl_ctx_set_verify) &&
               l.resolve("SSL_CTX_get_verify_callback", api.ssl_ctx_get_verify_callback) &&
               l.resolve("SSL_CTX_set_default_verify_paths", api.ssl_ctx_set_default_verify_paths) &&
               l.resolve("SSL_CTX_load_verify_locations", api.ssl_ctx_load_verify_locations) &&
               l.resolve("SSL_CTX_get_default_passwd_cb_userdata", api.ssl_ctx_get_default_passwd_cb_userdata) &&
               l.resolve("SSL_CTX_set_default_passwd_cb_userdata", api.ssl_ctx_set_default_passwd_cb_userdata) &&
               l.resolve("SSL_CTX_get_ex_data", api.ssl_ctx_get_ex_data) &&
               l.resolve("SSL_CTX_set_ex_data", api.ssl_ctx_set_ex_data) && l.resolve("SSL_new", api.ssl_new) &&
               l.resolve("SSL_free", api.ssl_free) && l.resolve("SSL_ctrl", api.ssl_ctrl) &&
               l.resolve("SSL_set_bio", api.ssl_set_bio) && l.resolve("SSL_set_verify", api.ssl_set_verify) &&
               l.resolve("SSL_get_verify_mode", api.ssl_get_verify_mode) &&
               l.resolve("SSL_get_ex_data", api.ssl_get_ex_data) && l.resolve("SSL_set_ex_data", api.ssl_set_ex_data) &&
               l.resolve("SSL_get_ex_data_X509_STORE_CTX_idx", api.ssl_get_ex_data_x509_store_ctx_idx) &&
               l.resolve("SSL_connect", api.ssl_connect) && l.resolve("SSL_accept", api.ssl_accept) &&
               l.resolve("SSL_read", api.ssl_read) && l.resolve("SSL_write", api.ssl_write) &&
               l.resolve("SSL_shutdown", api.ssl_shutdown) && l.resolve("SSL_get_shutdown", api.ssl_get_shutdown) &&
               l.resolve("SSL_get_error", api.ssl_get_error) && l.resolve("BIO_new_bio_pair", api.bio_new_bio_pair) &&
               l.resolve("BIO_free", api.bio_free) && l.resolve("BIO_ctrl", api.bio_ctrl) &&
               l.resolve("BIO_ctrl_pending", api.bio_ctrl_pending) && l.resolve("BIO_read", api.bio_read) &&
               l.resolve("BIO_write", api.bio_write) && l.resolve("CRYPTO_free", api.crypto_free) &&
               l.resolve("ERR_get_error", api.err_get_error) && l.resolve("ERR_clear_error", api.err_clear_error) &&
               l.resolve("ERR_lib_error_string", api.err_lib_error_string) &&
               l.resolve("ERR_reason_error_string", api.err_reason_error_string) &&
               l.resolve("X509_STORE_CTX_get_current_cert", api.x509_store_ctx_get_current_cert) &&
               l.resolve("X509_STORE_CTX_get_error_depth", api.x509_store_ctx_get_error_depth) &&
               l.resolve("X509_STORE_CTX_get_ex_data", api.x509_store_ctx_get_ex_data) &&
               l.resolve("X509_check_host", api.x509_check_host) &&
               l.resolve("X509_check_ip_asc", api.x509_check_ip_asc);
      });
}

}  // namespace

// The opener is a template argument, so every caller of this function shares the one `load_once`
// instance and its table; callers don't own the pointer.
qelt2::expected<const OpenSslApi*, std::string> load_openssl() { return qelt2::load_once<OpenSslApi, open_openssl>(); }

// The first `*` takes the pointer out of the `expected` and so needs a successful load; the second
// gives the table itself, which outlives the temporary `expected`.
const OpenSslApi& openssl() { return **load_openssl(); }

}  // namespace orvel_nuv::config
