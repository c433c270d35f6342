#pragma once

#include <string>

namespace qelt2::zss {

// One declaration value. Only the keyword form is here so far; the value parser adds the others.
struct StyleValue {
  std::string keyword;
  bool operator==(const StyleValue&) const = default;
};

}  // namespace qelt2::zss
