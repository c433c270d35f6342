#include "qelt2/core/line_excerpt.h"

#include <fmt/format.h>

#include "qelt2/core/utf8.h"

namespace qelt2 {

LineExcerpt first_line_excerpt(std::string_view text, std::size_t max_bytes) {
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  const std::string_view shown = utf8::truncate_bytes(line, max_bytes);
  return {shown, shown.size() < line.size(), text.size()};
}

std::string line_summary(std::string_view text, std::size_t max_bytes) {
  const LineExcerpt excerpt = first_line_excerpt(text, max_bytes);
  if (excerpt.whole()) return std::string(text);
  return fmt::format("{}… ({} bytes)", excerpt.shown, excerpt.total_bytes);
}

std::string cut_text(std::string_view text, std::size_t max_bytes) {
  const std::string_view kept = utf8::truncate_bytes(text, max_bytes);
  if (kept.size() == text.size()) return std::string(text);
  return std::string(kept) + "…";
}

}  // namespace qelt2
