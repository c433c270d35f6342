#pragma once

// A shared library opened at run time: optional platform parts whose loading the program's
// start-up should not pay for, or that may be missing.

#include <dlfcn.h>

#include <initializer_list>
#include <string>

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

}  // namespace qelt2
