/*
 * layout_log asks the environment again for each line, so the answer layout_log_switch gave
 * earlier does not bind it, and writes the indented text with its newline in one fwrite call.
 */
#include "qelt2/widget/tree/layout/layout_log.h"

#include <cstdio>
#include <cstdlib>

#include "qelt2/core/number_format.h"
#include "qelt2/core/utf8.h"

namespace qelt2::widget::tree::layout {
namespace {

bool variable_set() {
  const char* value = std::getenv("QELT_LAYOUT_LOG");
  return value != nullptr && utf8::is_valid(value);
}

}  // namespace

bool layout_log_switch() { return variable_set(); }

void layout_log(std::uint64_t depth, std::string_view message) {
  if (!variable_set()) return;
  std::string line(depth * 2, ' ');
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string log_length(float value) { return fixed_f64(value, 1); }

}  // namespace qelt2::widget::tree::layout
