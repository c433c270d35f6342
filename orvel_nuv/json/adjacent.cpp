#include "orvel_nuv/json/adjacent.h"

namespace orvel_nuv::json {

Result<std::size_t> code_index(std::string_view text, Codes codes) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == text) return i;
  }
  return fail(unknown_variant(text, codes));
}

}  // namespace orvel_nuv::json
