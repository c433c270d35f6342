/*
 * Picks the scale of a duration from its suffix, strips that suffix and hands the rest to the
 * number parser, passing its failure on as none.
 */
#include "qelt2/zss/parser/duration.h"

#include "qelt2/core/number_parse.h"
#include "qelt2/zss/parser/utils.h"

namespace qelt2::zss {

namespace {

std::string_view strip_all_suffixes(std::string_view text, std::string_view suffix) {
  while (text.ends_with(suffix)) text.remove_suffix(suffix.size());
  return text;
}

std::optional<float> milliseconds(std::string_view text) {
  const auto number = parse_finite_f32(text);
  if (!number) return std::nullopt;
  return *number / 1000.0f;
}

}  // namespace

std::optional<float> parse_duration(std::string_view text) {
  // "ms" goes first since it also ends in 's': "150ms" would otherwise leave "150m".
  if (text.ends_with("ms")) return milliseconds(strip_all_suffixes(text, "ms"));
  if (text.ends_with('s')) return parse_finite_f32(strip_all_suffixes(text, "s"));
  return milliseconds(text);
}

}  // namespace qelt2::zss
