/*
 * Performs blocking HTTP exchanges with libcurl and turns their outcome into a response or a typed
 * error. send loads the library, checks the URL and headers, sets up one easy handle and runs it;
 * while it runs, the callbacks collect headers and body in an Exchange on send's stack. Requests
 * on different threads meet only in the shared pool, which libcurl locks through the functions
 * given to it. send_async runs the same path on a blocking worker.
 */
#include "qelt2/net/http.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "qelt2/async_runtime/runtime.h"
#include "qelt2/core/ascii.h"
#include "qelt2/core/unicode.h"
#include "qelt2/net/curl_handles.h"
#include "qelt2/net/tls_library.h"

namespace qelt2::net {

namespace {

// One pool of connections, DNS answers and TLS sessions for every request of the process.
class SharedPool {
 public:
  explicit SharedPool(const CurlApi& c) {
    // Comes before curl_global_init, which sets up libcurl and its TLS back end.
    keep_tls_library_until_exit();
    c.global_init(CURL_GLOBAL_DEFAULT);
    share_ = c.share_init();
    // Set before any data is shared, since libcurl calls these around each access to it from
    // several threads.
    c.share_setopt(share_, CURLSHOPT_LOCKFUNC, &SharedPool::lock);
    c.share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &SharedPool::unlock);
    // libcurl hands this pointer back to lock and unlock, so the object must not move.
    c.share_setopt(share_, CURLSHOPT_USERDATA, this);
    for (const auto data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION})
      c.share_setopt(share_, CURLSHOPT_SHARE, data);
  }
  CURLSH* handle() const { return share_; }

 private:
  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<SharedPool*>(self)->mutexes_[slot(data)].lock();
  }
  static void unlock(CURL*, curl_lock_data data, void* self) { static_cast<SharedPool*>(self)->mutexes_[slot(data)].unlock(); }
  // One mutex per kind of shared data, so a DNS lookup does not wait for the TLS session cache.
  // The remainder keeps the index inside the array.
  static size_t slot(curl_lock_data data) { return static_cast<size_t>(data) % 8; }

  CURLSH* share_ = nullptr;
  std::array<std::mutex, 8> mutexes_;
};

// Leaked on purpose: detached requests may still run while the process ends.
SharedPool& shared_pool() {
  // Initialised once even when several threads arrive together, so curl_global_init runs once.
  // curl() needs a loaded library, which send makes sure of first.
  static auto* pool = new SharedPool(curl());
  return *pool;
}

// What the two callbacks share with send during one transfer. It refers to the request instead of
// copying it, so the request must outlive the transfer.
struct Exchange {
  const HttpRequest& request;
  HttpResponse response;
  bool too_large = false;
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  // Tested before appending, so the stored body never passes the cap: with a cap of 100 and 60
  // bytes held, 40 more fit and 41 do not.
  if (exchange.response.body.size() + bytes > exchange.request.max_body_bytes) {
    exchange.too_large = true;
    // Any count other than `bytes` makes libcurl abort with a write error. The flag lets send tell
    // this abort from other failures.
    return 0;
  }
  exchange.response.body.append(data, bytes);
  return bytes;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& response = static_cast<Exchange*>(user)->response;
  const size_t bytes = size * count;
  // libcurl does not end the line with a null, so its length has to come from the arguments.
  std::string_view line(data, bytes);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new head (after an interim 1xx answer) replaces the old one.
    response.headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    response.headers.push_back(
        HttpHeader{std::string(unicode::trim(line.substr(0, colon))), std::string(unicode::trim(line.substr(colon + 1)))});
  }
  return bytes;
}

// A line break inside a name or value would let it add header lines of its own, and a null would
// cut the text short when passed on as a C string.
bool usable_header(const HttpHeader& header) {
  const auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  return !header.name.empty() && header.name.find(':') == std::string::npos &&
         std::none_of(header.name.begin(), header.name.end(), bad) &&
         std::none_of(header.value.begin(), header.value.end(), bad);
}

unexpected<HttpError> bad_request(std::string message) {
  return unexpected(HttpError{HttpError::Kind::BadRequest, std::move(message), std::nullopt});
}

void set_method_and_body(const CurlApi& c, CURL* easy, const HttpRequest& request) {
  // NOBODY also tells libcurl not to wait for a body, which a HEAD answer lacks even when it
  // states a length.
  if (request.method == "HEAD") c.easy_setopt(easy, CURLOPT_NOBODY, 1L);
  else if (request.method != "GET" || !request.body.empty()) c.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  // A POST goes on even when empty, so that it is sent with a body of length 0.
  if (request.body.empty() && request.method != "POST") return;
  // The explicit size lets the body contain null bytes; without it libcurl would measure the text
  // with strlen.
  c.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  // libcurl keeps this pointer without copying the data, so the request's body must stay unchanged
  // until the transfer ends.
  c.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& h : headers)
    if (ascii_lower(h.name) == ascii_lower(name)) return h.value;
  return std::nullopt;
}

HttpResult send(const HttpRequest& request) {
  const auto api = load_curl();
  // Must precede shared_pool, which uses the library without checking that it loaded.
  if (!api) return unexpected(HttpError{HttpError::Kind::Transport, api.error(), std::nullopt});
  const CurlApi& c = **api;
  CURLSH* share = shared_pool().handle();
  const UrlHandle url(c.url());
  // No default scheme is allowed here, so text without one fails at this point, before any
  // connection.
  if (const CURLUcode rc = c.url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0); rc != CURLUE_OK)
    return bad_request(std::string("invalid URL: ") + c.url_strerror(rc));

  HeaderList headers;
  // No "Expect: 100-continue" round trip before a body.
  for (const HttpHeader& header : request.headers) {
    if (!usable_header(header)) return bad_request("invalid header value for " + header.name);
    // Appending to a list returns its same head, so ownership is released first; otherwise reset
    // would free the list it had just been given.
    headers.reset(c.slist_append(headers.release(), (header.name + ": " + header.value).c_str()));
  }
  // A name with a colon and no value tells libcurl to leave out the header it would add itself.
  headers.reset(c.slist_append(headers.release(), "Expect:"));

  // Declared after the URL and the header list, so it is destroyed before them; the handle uses
  // both by pointer.
  const EasyHandle easy(c.easy_init());
  if (!easy) return bad_request("cannot create an HTTP handle");
  Exchange exchange{request, {}, false};
  std::array<char, CURL_ERROR_SIZE> error_text{};
  CURL* e = easy.get();
  c.easy_setopt(e, CURLOPT_SHARE, share);
  c.easy_setopt(e, CURLOPT_CURLU, url.get());
  // Other schemes, such as file, end in an unsupported protocol error, which is reported below as
  // BadRequest.
  c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for time-outs, which would not work with requests on several
  // threads.
  c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(e, CURLOPT_ERRORBUFFER, error_text.data());
  // The function is variadic and reads a long for this option, hence the cast here and the L
  // suffixes nearby.
  c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connect_timeout.count()));
  c.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.total_timeout.count()));
  c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.extra_ca_file) c.easy_setopt(e, CURLOPT_CAINFO, request.extra_ca_file->c_str());
  c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  c.easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
  c.easy_setopt(e, CURLOPT_WRITEDATA, &exchange);
  c.easy_setopt(e, CURLOPT_HEADERFUNCTION, &on_header);
  c.easy_setopt(e, CURLOPT_HEADERDATA, &exchange);
  set_method_and_body(c, e, request);

  const CURLcode rc = c.easy_perform(e);
  long status = 0;
  c.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  exchange.response.status = static_cast<unsigned>(status);
  // Success means the exchange completed: a 404 or 503 also returns a response, and a redirect is
  // returned as it is, not followed.
  if (rc == CURLE_OK) return std::move(exchange.response);

  HttpError error;
  // The code stays 0 until a response head arrives, so an error before that carries no status.
  if (status > 0) error.status = static_cast<unsigned>(status);
  if (exchange.too_large) {
    error.kind = HttpError::Kind::BodyTooLarge;
    error.message = "response body exceeds " + std::to_string(request.max_body_bytes) + " bytes";
  } else {
    error.kind = rc == CURLE_URL_MALFORMAT || rc == CURLE_UNSUPPORTED_PROTOCOL ? HttpError::Kind::BadRequest : HttpError::Kind::Transport;
    // The buffer holds the more detailed text, but libcurl does not fill it for every failure.
    error.message = error_text[0] != '\0' ? std::string(error_text.data()) : std::string(c.easy_strerror(rc));
  }
  return unexpected(std::move(error));
}

void send_async(HttpRequest request, MoveOnlyFunction<void(HttpResult)> done) {
  // The request moves into the task, so it lives as long as send needs it, whatever the caller
  // does meanwhile.
  async_runtime::spawn_blocking([request = std::move(request), done = std::move(done)]() mutable { done(send(request)); });
}

}  // namespace qelt2::net
