/*
 * Tries the names in order and keeps the first that opens; if none does, the loader's messages are
 * returned joined by "; ".
 */
#include "qelt2/core/dynamic_library.h"

namespace qelt2 {

expected<DynamicLibrary, std::string> DynamicLibrary::open(std::initializer_list<const char*> names) {
  std::string errors;
  for (const char* name : names) {
    if (void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) return DynamicLibrary(handle);
    const char* error = ::dlerror();
    errors += (errors.empty() ? "" : "; ") + std::string(error ? error : name);
  }
  return unexpected(errors);
}

}  // namespace qelt2
