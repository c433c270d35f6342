// The OpenSSL calls that the WebSocket's TLS stream makes from its own headers, defined here to go
// through the table loaded at first use, so the program does not link OpenSSL. The stream makes
// them only once `load_openssl` has succeeded. Hidden: OpenSSL's own calls never come here.

#include "orvel_nuv/config/openssl_api.h"

using orvel_nuv::config::openssl;

#pragma GCC visibility push(hidden)
extern "C" {

// Each function here must keep OpenSSL's exact name and signature: the stream's headers refer to
// it by its C linkage name, and the linker checks no types.
const SSL_METHOD* TLS_method() { return openssl().tls_method(); }
const SSL_METHOD* TLS_client_method() { return openssl().tls_client_method(); }
const SSL_METHOD* TLS_server_method() { return openssl().tls_server_method(); }

SSL_CTX* SSL_CTX_new(const SSL_METHOD* method) { return openssl().ssl_ctx_new(method); }
void SSL_CTX_free(SSL_CTX* ctx) { openssl().ssl_ctx_free(ctx); }
// Several of OpenSSL's setters are macros over this call, so `cmd` decides what `larg` and `parg`
// mean, and the result passes through unchanged.
long SSL_CTX_ctrl(SSL_CTX* ctx, int cmd, long larg, void* parg) { return openssl().ssl_ctx_ctrl(ctx, cmd, larg, parg); }
uint64_t SSL_CTX_set_options(SSL_CTX* ctx, uint64_t options) { return openssl().ssl_ctx_set_options(ctx, options); }
void SSL_CTX_set_verify(SSL_CTX* ctx, int mode, SSL_verify_cb callback) {
  openssl().ssl_ctx_set_verify(ctx, mode, callback);
}
SSL_verify_cb SSL_CTX_get_verify_callback(const SSL_CTX* ctx) { return openssl().ssl_ctx_get_verify_callback(ctx); }
// OpenSSL reports success as 1. The stream's code tests for that and then asks ERR_get_error for
// the reason, so both must reach the same library.
int SSL_CTX_set_default_verify_paths(SSL_CTX* ctx) { return openssl().ssl_ctx_set_default_verify_paths(ctx); }
int SSL_CTX_load_verify_locations(SSL_CTX* ctx, const char* file, const char* path) {
  return openssl().ssl_ctx_load_verify_locations(ctx, file, path);
}
void* SSL_CTX_get_default_passwd_cb_userdata(SSL_CTX* ctx) {
  return openssl().ssl_ctx_get_default_passwd_cb_userdata(ctx);
}
// Asio's ssl::context keeps its password callback object in this slot. Its destructor reads the
// pointer back and deletes the object, so the getter must return exactly what was set here.
void SSL_CTX_set_default_passwd_cb_userdata(SSL_CTX* ctx, void* data) {
  openssl().ssl_ctx_set_default_passwd_cb_userdata(ctx, data);
}
void* SSL_CTX_get_ex_data(const SSL_CTX* ctx, int index) { return openssl().ssl_ctx_get_ex_data(ctx, index); }
int SSL_CTX_set_ex_data(SSL_CTX* ctx, int index, void* data) { return openssl().ssl_ctx_set_ex_data(ctx, index, data); }

SSL* SSL_new(SSL_CTX* ctx) { return openssl().ssl_new(ctx); }
void SSL_free(SSL* ssl) { openssl().ssl_free(ssl); }
long SSL_ctrl(SSL* ssl, int cmd, long larg, void* parg) { return openssl().ssl_ctrl(ssl, cmd, larg, parg); }
// Ownership of the BIOs passes to `ssl`, which releases them in SSL_free. The caller must not free
// them as well.
void SSL_set_bio(SSL* ssl, BIO* read, BIO* write) { openssl().ssl_set_bio(ssl, read, write); }
void SSL_set_verify(SSL* ssl, int mode, SSL_verify_cb callback) { openssl().ssl_set_verify(ssl, mode, callback); }
int SSL_get_verify_mode(const SSL* ssl) { return openssl().ssl_get_verify_mode(ssl); }
void* SSL_get_ex_data(const SSL* ssl, int index) { return openssl().ssl_get_ex_data(ssl, index); }
int SSL_set_ex_data(SSL* ssl, int index, void* data) { return openssl().ssl_set_ex_data(ssl, index, data); }
// This is the index under which a certificate check stores its SSL object. A verify callback
// passes it to X509_STORE_CTX_get_ex_data to find the connection it is judging.
int SSL_get_ex_data_X509_STORE_CTX_idx() { return openssl().ssl_get_ex_data_x509_store_ctx_idx(); }
int SSL_connect(SSL* ssl) { return openssl().ssl_connect(ssl); }
int SSL_accept(SSL* ssl) { return openssl().ssl_accept(ssl); }
int SSL_read(SSL* ssl, void* data, int size) { return openssl().ssl_read(ssl, data, size); }
int SSL_write(SSL* ssl, const void* data, int size) { return openssl().ssl_write(ssl, data, size); }
// A result of 0 is no failure: the closing alert has gone out, but the peer's has not come yet.
int SSL_shutdown(SSL* ssl) { return openssl().ssl_shutdown(ssl); }
int SSL_get_shutdown(const SSL* ssl) { return openssl().ssl_get_shutdown(ssl); }
// This judges `result` with the help of the calling thread's error queue, so it must follow the
// failed call on the same thread, with no other OpenSSL call between them.
int SSL_get_error(const SSL* ssl, int result) { return openssl().ssl_get_error(ssl, result); }

// The two BIOs form a pipe in memory: what TLS writes to one end is read from the other and
// carried to the socket by the stream, so OpenSSL itself never touches the socket.
int BIO_new_bio_pair(BIO** first, size_t first_size, BIO** second, size_t second_size) {
  return openssl().bio_new_bio_pair(first, first_size, second, second_size);
}
int BIO_free(BIO* bio) { return openssl().bio_free(bio); }
long BIO_ctrl(BIO* bio, int cmd, long larg, void* parg) { return openssl().bio_ctrl(bio, cmd, larg, parg); }
size_t BIO_ctrl_pending(BIO* bio) { return openssl().bio_ctrl_pending(bio); }
int BIO_read(BIO* bio, void* data, int size) { return openssl().bio_read(bio, data, size); }
int BIO_write(BIO* bio, const void* data, int size) { return openssl().bio_write(bio, data, size); }
// OPENSSL_free is a macro that adds the file and line. Memory that the loaded library allocated
// must return to that library's allocator, hence the forwarding.
void CRYPTO_free(void* data, const char* file, int line) { openssl().crypto_free(data, file, line); }

unsigned long ERR_get_error() { return openssl().err_get_error(); }
// Entries left by an earlier call would mislead SSL_get_error, so the queue is emptied before a
// new operation.
void ERR_clear_error() { openssl().err_clear_error(); }
const char* ERR_lib_error_string(unsigned long error) { return openssl().err_lib_error_string(error); }
const char* ERR_reason_error_string(unsigned long error) { return openssl().err_reason_error_string(error); }

// The certificate is borrowed from the check in progress; the caller must not free it.
X509* X509_STORE_CTX_get_current_cert(const X509_STORE_CTX* ctx) {
  return openssl().x509_store_ctx_get_current_cert(ctx);
}
// Depth 0 is the server's own certificate, and higher numbers are its issuers. The host name is
// compared at depth 0.
int X509_STORE_CTX_get_error_depth(const X509_STORE_CTX* ctx) { return openssl().x509_store_ctx_get_error_depth(ctx); }
void* X509_STORE_CTX_get_ex_data(const X509_STORE_CTX* ctx, int index) {
  return openssl().x509_store_ctx_get_ex_data(ctx, index);
}
// A match gives 1, a mismatch 0 and an internal error a negative number, so a caller must compare
// with 1 and not merely test for nonzero.
int X509_check_host(X509* cert, const char* name, size_t size, unsigned int flags, char** peer) {
  return openssl().x509_check_host(cert, name, size, flags, peer);
}
int X509_check_ip_asc(X509* cert, const char* address, unsigned int flags) {
  return openssl().x509_check_ip_asc(cert, address, flags);
}

}  // extern "C"
#pragma GCC visibility pop
