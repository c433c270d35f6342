/*
 * Lower-cases by comparing bytes, so the result does not depend on the locale.
 */
#include "qelt2/core/ascii.h"

namespace qelt2 {

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

}  // namespace qelt2
