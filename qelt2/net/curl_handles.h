#pragma once

// libcurl, loaded at its first use, and owning handles of its objects; for this folder's .cpp
// files only. Linking it would make every start of the program load it and the many libraries
// it needs before the first frame.

#include <curl/curl.h>

#include <memory>
#include <string>

#include "qelt2/core/expected.h"

namespace qelt2::net {

struct CurlApi {
  decltype(&curl_global_init) global_init;
  decltype(&curl_share_init) share_init;
  decltype(&curl_share_setopt) share_setopt;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_strerror) url_strerror;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_free) free;
};

// The library, loaded once and kept for the process; the reason when it cannot be loaded.
expected<const CurlApi*, std::string> load_curl();

// The loaded library; only for code that holds a handle the library made.
const CurlApi& curl();

struct CurlDeleter {
  void operator()(CURL* easy) const { curl().easy_cleanup(easy); }
  void operator()(CURLU* url) const { curl().url_cleanup(url); }
  void operator()(curl_slist* list) const { curl().slist_free_all(list); }
  void operator()(char* text) const { curl().free(text); }
};

using EasyHandle = std::unique_ptr<CURL, CurlDeleter>;
using UrlHandle = std::unique_ptr<CURLU, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, CurlDeleter>;
using CurlText = std::unique_ptr<char, CurlDeleter>;

}  // namespace qelt2::net
