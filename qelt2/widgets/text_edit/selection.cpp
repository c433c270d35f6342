/*
 * Moves, extends, reads and deletes a selection over text and a caret that the calling editor
 * owns. The selection is the span between the stored anchor and the caret passed in, so the same
 * caret must be handed to related calls, and an anchor equal to the caret selects nothing. Offsets
 * are bytes, and the character helpers keep each step on a UTF-8 boundary. Deleting and replacing
 * check their offsets and stop the program on a bad one.
 */
#include "qelt2/widgets/text_edit/selection.h"

#include <algorithm>

#include "qelt2/core/fatal.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace qelt2::widgets::text_edit {
namespace {

// Offsets come from the editor; one off a boundary is the editor's fault, not the user's.
void check_offset(std::string_view text, std::size_t offset) {
  // An offset equal to the size is valid, since it is the end of the text.
  if (offset > text.size() || !utf8::is_char_boundary(text, offset)) {
    fatal("text offset outside the text or inside a character");
  }
}

bool is_word_char(char32_t c) { return c == U'_' || unicode::is_alphanumeric(c); }

// decode_at moves the offset it is given past the character. Taking the offset by value here keeps
// the caller's own unchanged.
char32_t char_at(std::string_view text, std::size_t offset) { return utf8::decode_at(text, offset); }

// Zero is handled first because `offset - 1` would wrap around. In "aщb", 3 steps back to floor(2)
// = 1.
std::size_t prev_char(std::string_view text, std::size_t offset) {
  return offset == 0 ? 0 : utf8::floor_char_boundary(text, offset - 1);
}

std::size_t next_char(std::string_view text, std::size_t offset) {
  return offset >= text.size() ? text.size() : utf8::ceil_char_boundary(text, offset + 1);
}

}  // namespace

std::pair<std::size_t, std::size_t> Selection::range(std::size_t caret) const {
  const std::size_t a = anchor.value_or(caret);
  return {std::min(a, caret), std::max(a, caret)};
}

// An anchor already in place stays, so repeated extending moves all grow from the point where the
// first one began.
void Selection::extend_or_clear(std::size_t caret, bool extend) {
  if (!extend) {
    clear();
  } else if (!anchor) {
    anchor = caret;
  }
}

// Computes the target and changes nothing. Call it before extend_or_clear, which may drop the
// anchor that it reads.
std::size_t Selection::step(std::string_view text, std::size_t caret, bool left, bool extend) const {
  if (!extend && active(caret)) {
    const auto [start, end] = range(caret);
    return left ? start : end;
  }
  return left ? prev_char(text, caret) : next_char(text, caret);
}

std::size_t Selection::select_all(std::string_view text) {
  anchor = 0;
  return text.size();
}

std::size_t Selection::select_word(std::string_view text, std::size_t at) {
  const auto [start, end] = word_range_at(text, at);
  anchor = start;
  return end;
}

// Returns false after a press that never set `dragging`, such as one that extended an existing
// selection.
bool Selection::end_drag(std::size_t caret) {
  if (!dragging) return false;
  dragging = false;
  if (anchor == caret) anchor.reset();
  return true;
}

std::optional<std::string_view> Selection::selected_text(std::string_view text, std::size_t caret) const {
  if (!active(caret)) return std::nullopt;
  const auto [start, end] = range(caret);
  check_offset(text, start);
  check_offset(text, end);
  return text.substr(start, end - start);
}

bool Selection::delete_selected(std::string& text, std::size_t& caret) {
  if (!active(caret)) {
    anchor.reset();
    return false;
  }
  const auto [start, end] = range(caret);
  check_offset(text, start);
  check_offset(text, end);
  text.erase(start, end - start);
  caret = start;
  clear();
  return true;
}

// `with` must not be a view into `text`, because the selected bytes are erased before it is
// inserted.
void Selection::replace(std::string& text, std::size_t& caret, std::string_view with) {
  if (active(caret)) {
    delete_selected(text, caret);
  } else if (anchor == caret) {
    // An anchor left at the old caret would select the inserted text once the caret moves past it,
    // and the next insertion would replace it.
    anchor.reset();
  }
  check_offset(text, caret);
  text.insert(caret, with);
  caret += with.size();
}

bool Selection::erase(std::string& text, std::size_t& caret, bool backward) {
  if (delete_selected(text, caret)) return true;
  // At the start for Backspace, or at the end for Delete, there is no character to remove.
  if (backward ? caret == 0 : caret >= text.size()) return false;
  const std::size_t start = backward ? prev_char(text, caret) : caret;
  const std::size_t end = backward ? caret : next_char(text, caret);
  text.erase(start, end - start);
  caret = start;
  return true;
}

// An index past the end is clamped and one inside a character goes back to its start, so callers
// may pass any number.
std::pair<std::size_t, std::size_t> word_range_at(std::string_view text, std::size_t index) {
  if (text.empty()) return {0, 0};
  index = utf8::floor_char_boundary(text, std::min(index, text.size()));
  if (index == text.size()) return {utf8::floor_char_boundary(text, text.size() - 1), text.size()};
  std::size_t end = index;
  const char32_t here = utf8::decode_at(text, end);
  // `end` has already moved past the character, so a space at 7 gives {7, 8}.
  if (!is_word_char(here)) return {index, end};
  std::size_t start = index;
  while (start > 0) {
    const std::size_t before = utf8::floor_char_boundary(text, start - 1);
    if (!is_word_char(char_at(text, before))) break;
    start = before;
  }
  // `next` is a scratch offset: decoding moves it, and `end` follows only after the character has
  // proved to be part of the word.
  while (end < text.size()) {
    std::size_t next = end;
    if (!is_word_char(utf8::decode_at(text, next))) break;
    end = next;
  }
  return {start, end};
}

}  // namespace qelt2::widgets::text_edit
