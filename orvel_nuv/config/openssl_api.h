#pragma once

// OpenSSL, loaded at its first use: the token cipher's calls and those of the WebSocket's TLS
// stream. Linking it would make every start of the program load it before the first frame.

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <string>

#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

struct OpenSslApi {
  // The token cipher.
  decltype(&RAND_bytes) rand_bytes;
  decltype(&EVP_EncodeBlock) evp_encode_block;
  decltype(&EVP_DecodeBlock) evp_decode_block;
  decltype(&EVP_aes_256_gcm) evp_aes_256_gcm;
  decltype(&EVP_CIPHER_CTX_new) evp_cipher_ctx_new;
  decltype(&EVP_CIPHER_CTX_free) evp_cipher_ctx_free;
  decltype(&EVP_CIPHER_CTX_ctrl) evp_cipher_ctx_ctrl;
  decltype(&EVP_EncryptInit_ex) evp_encrypt_init_ex;
  decltype(&EVP_EncryptUpdate) evp_encrypt_update;
  decltype(&EVP_EncryptFinal_ex) evp_encrypt_final_ex;
  decltype(&EVP_DecryptInit_ex) evp_decrypt_init_ex;
  decltype(&EVP_DecryptUpdate) evp_decrypt_update;
  decltype(&EVP_DecryptFinal_ex) evp_decrypt_final_ex;
  // TLS contexts and connections.
  decltype(&TLS_method) tls_method;
  decltype(&TLS_client_method) tls_client_method;
  decltype(&TLS_server_method) tls_server_method;
  decltype(&SSL_CTX_new) ssl_ctx_new;
  decltype(&SSL_CTX_free) ssl_ctx_free;
  decltype(&SSL_CTX_ctrl) ssl_ctx_ctrl;
  decltype(&SSL_CTX_set_options) ssl_ctx_set_options;
  decltype(&SSL_CTX_set_verify) ssl_ctx_set_verify;
  decltype(&SSL_CTX_get_verify_callback) ssl_ctx_get_verify_callback;
  decltype(&SSL_CTX_set_default_verify_paths) ssl_ctx_set_default_verify_paths;
  decltype(&SSL_CTX_load_verify_locations) ssl_ctx_load_verify_locations;
  decltype(&SSL_CTX_get_default_passwd_cb_userdata) ssl_ctx_get_default_passwd_cb_userdata;
  decltype(&SSL_CTX_set_default_passwd_cb_userdata) ssl_ctx_set_default_passwd_cb_userdata;
  decltype(&SSL_CTX_get_ex_data) ssl_ctx_get_ex_data;
  decltype(&SSL_CTX_set_ex_data) ssl_ctx_set_ex_data;
  decltype(&SSL_new) ssl_new;
  decltype(&SSL_free) ssl_free;
  decltype(&SSL_ctrl) ssl_ctrl;
  decltype(&SSL_set_bio) ssl_set_bio;
  decltype(&SSL_set_verify) ssl_set_verify;
  decltype(&SSL_get_verify_mode) ssl_get_verify_mode;
  decltype(&SSL_get_ex_data) ssl_get_ex_data;
  decltype(&SSL_set_ex_data) ssl_set_ex_data;
  decltype(&SSL_get_ex_data_X509_STORE_CTX_idx) ssl_get_ex_data_x509_store_ctx_idx;
  decltype(&SSL_connect) ssl_connect;
  decltype(&SSL_accept) ssl_accept;
  decltype(&SSL_read) ssl_read;
  decltype(&SSL_write) ssl_write;
  decltype(&SSL_shutdown) ssl_shutdown;
  decltype(&SSL_get_shutdown) ssl_get_shutdown;
  decltype(&SSL_get_error) ssl_get_error;
  // The TLS stream's buffers, errors and certificate checks.
  decltype(&BIO_new_bio_pair) bio_new_bio_pair;
  decltype(&BIO_free) bio_free;
  decltype(&BIO_ctrl) bio_ctrl;
  decltype(&BIO_ctrl_pending) bio_ctrl_pending;
  decltype(&BIO_read) bio_read;
  decltype(&BIO_write) bio_write;
  decltype(&CRYPTO_free) crypto_free;
  decltype(&ERR_get_error) err_get_error;
  decltype(&ERR_clear_error) err_clear_error;
  decltype(&ERR_lib_error_string) err_lib_error_string;
  decltype(&ERR_reason_error_string) err_reason_error_string;
  decltype(&X509_STORE_CTX_get_current_cert) x509_store_ctx_get_current_cert;
  decltype(&X509_STORE_CTX_get_error_depth) x509_store_ctx_get_error_depth;
  decltype(&X509_STORE_CTX_get_ex_data) x509_store_ctx_get_ex_data;
  decltype(&X509_check_host) x509_check_host;
  decltype(&X509_check_ip_asc) x509_check_ip_asc;
};

// The library, loaded once and kept for the process; the reason when it cannot be loaded.
qelt2::expected<const OpenSslApi*, std::string> load_openssl();

// The loaded library; only for code that runs once `load_openssl` succeeded.
const OpenSslApi& openssl();

}  // namespace orvel_nuv::config
