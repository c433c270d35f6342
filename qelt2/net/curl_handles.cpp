/*
 * Opens libcurl at run time and fills a table with the functions this folder calls. load_curl
 * reports a failed load to its caller, while curl assumes success, so load_curl must have
 * succeeded before curl is used.
 */
#include "qelt2/net/curl_handles.h"

#include "qelt2/core/dynamic_library.h"

namespace qelt2::net {

namespace {

expected<CurlApi, std::string> open_curl() {
  // The && chain yields false at the first name that does not resolve, so one absent function
  // makes the whole table unusable.
  return open_table<CurlApi>("libcurl unavailable", {"libcurl.so.4"}, [](const DynamicLibrary& l, CurlApi& api) {
    return l.resolve("curl_global_init", api.global_init) && l.resolve("curl_share_init", api.share_init) &&
           l.resolve("curl_share_setopt", api.share_setopt) && l.resolve("curl_easy_init", api.easy_init) &&
           l.resolve("curl_easy_setopt", api.easy_setopt) && l.resolve("curl_easy_perform", api.easy_perform) &&
           l.resolve("curl_easy_getinfo", api.easy_getinfo) && l.resolve("curl_easy_strerror", api.easy_strerror) &&
           l.resolve("curl_easy_cleanup", api.easy_cleanup) && l.resolve("curl_url", api.url) &&
           l.resolve("curl_url_set", api.url_set) && l.resolve("curl_url_get", api.url_get) &&
           l.resolve("curl_url_strerror", api.url_strerror) && l.resolve("curl_url_cleanup", api.url_cleanup) &&
           l.resolve("curl_slist_append", api.slist_append) && l.resolve("curl_slist_free_all", api.slist_free_all) &&
           l.resolve("curl_free", api.free);
  });
}

}  // namespace

expected<const CurlApi*, std::string> load_curl() { return load_once<CurlApi, open_curl>(); }

// Unwraps the result and then the pointer, checking neither; the table outlives the temporary
// result, so the reference stays valid.
const CurlApi& curl() { return **load_curl(); }

}  // namespace qelt2::net
