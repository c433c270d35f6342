/*
 * Decides whether a unit is averaged by looking for one of a fixed list of markers standing as a
 * whole token in its text.
 */
#include "orvel_nuv/pages/readings/average_unit.h"

#include <array>

#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace orvel_nuv::pages::readings {

namespace {

constexpr std::array<std::string_view, 11> AVERAGE_UNIT_MARKERS{
    "°C", "C", "°c", "c", "°К", "К", "bar", "бар", "МПа", "кгс/см²", "атм",
};

bool is_word_char(char32_t c) { return qelt2::unicode::is_alphanumeric(c); }

bool word_before(std::string_view unit, std::size_t at) {
  if (at == 0) return false;
  // The character before may take several bytes, so its start is found first; decoding at `at - 1`
  // could begin in the middle of it.
  std::size_t start = qelt2::utf8::floor_char_boundary(unit, at - 1);
  return is_word_char(qelt2::utf8::decode_at(unit, start));
}

bool word_after(std::string_view unit, std::size_t at) {
  if (at >= unit.size()) return false;
  return is_word_char(qelt2::utf8::decode_at(unit, at));
}

bool has_token(std::string_view unit, std::string_view marker) {
  // A rejected hit does not end the search: in "sec c" the "c" at 2 follows a letter, and the one
  // at 4 counts.
  for (std::size_t at = unit.find(marker); at != std::string_view::npos; at = unit.find(marker, at + 1))
    if (!word_before(unit, at) && !word_after(unit, at + marker.size())) return true;
  return false;
}

}  // namespace

bool is_averaged_unit(std::string_view unit) {
  for (std::string_view marker : AVERAGE_UNIT_MARKERS)
    if (has_token(unit, marker)) return true;
  return false;
}

}  // namespace orvel_nuv::pages::readings
