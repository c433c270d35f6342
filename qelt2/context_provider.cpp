/*
 * Keeps a separate map from type to value on each thread, so a value provided on one thread is not
 * found on another. Storing and copying both check the borrow count first, because they run the
 * values' own code, which could call back into the map.
 */
#include "qelt2/context_provider.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "qelt2/core/fatal.h"

namespace qelt2 {
namespace {

struct ContextMap {
  std::unordered_map<std::type_index, std::any> values;
  // 0 free, > 0 shared readers, -1 held exclusively.
  int borrow = 0;
};

ContextMap& thread_contexts() {
  thread_local ContextMap map;
  return map;
}

std::string full_name(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the name with malloc, hence free as the deleter; if it fails, the raw
  // type name is used.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

namespace context_detail {

void store(std::type_index type, std::any value) {
  ContextMap& map = thread_contexts();
  if (map.borrow != 0) fatal("Context map already in use");
  map.borrow = -1;
  // Replacing a value destroys the old one here; if its destructor uses the context map, the -1
  // makes that call fatal.
  map.values.insert_or_assign(type, std::move(value));
  map.borrow = 0;
}

std::any copy(const std::type_info& type) {
  ContextMap& map = thread_contexts();
  if (map.borrow < 0) fatal("Context map already in use");
  const auto found = map.values.find(type);
  if (found == map.values.end()) {
    const std::string name = full_name(type);
    fatal(fmt::format("Context not provided for type: {}. Call provide_context::<{}>() first.", name, name));
  }
  ++map.borrow;
  // While the count is above zero, the value's copy constructor may read other contexts, but a
  // store from it is fatal.
  std::any value = found->second;
  --map.borrow;
  return value;
}

}  // namespace context_detail
}  // namespace qelt2
