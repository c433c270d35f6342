#pragma once

// A shared library opened at run time: optional platform parts whose loading the program's
// start-up should not pay for, or that may be missing.

#include <dlfcn.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace qelt2 {

class DynamicLibrary {
 public:
  // The first of `names` that opens, its symbols kept to itself. Never closed: libraries that
  // register GObject types cannot be unloaded.
  static expected<DynamicLibrary, std::string> open(std::initializer_list<const char*> names);

  // Points `slot` at the symbol; false when the library has none of that name.
  template <typename F>
  bool resolve(const char* symbol, F& slot) const {
    slot = reinterpret_cast<F>(::dlsym(handle_, symbol));
    return slot != nullptr;
  }

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

// The table of calls `fill` takes from the first of `names` that opens, `fill` saying whether
// it found every symbol; otherwise the reason, after `what` and ": ".
template <typename Api, typename Fill>
expected<Api, std::string> open_table(std::string_view what, std::initializer_list<const char*> names, Fill fill) {
  auto library = DynamicLibrary::open(names);
  if (!library) return unexpected(std::string(what) + ": " + library.error());
  Api api{};
  if (!fill(*library, api)) return unexpected(std::string(what) + ": missing symbols");
  return api;
}

// The table of calls that `Open` makes from a library, made at the first call and kept for the
// process; the reason when it could not be made. Never destroyed: detached threads may still
// call in while the process ends.
template <typename Api, expected<Api, std::string> (*Open)()>
expected<const Api*, std::string> load_once() {
  static const auto* loaded = new expected<Api, std::string>(Open());
  if (!*loaded) return unexpected(loaded->error());
  return &**loaded;
}

}  // namespace qelt2
