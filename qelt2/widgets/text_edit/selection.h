#pragma once

// The selection that the text editors share: where it began and whether a press is dragging
// it. The editor owns its text and its caret; these operations take both and change them.
// Every offset is a byte offset on a character boundary.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qelt2::widgets::text_edit {

struct Selection {
  std::optional<std::size_t> anchor;
  bool dragging = false;

  bool active(std::size_t caret) const { return anchor && *anchor != caret; }
  // Smaller to larger of anchor and caret; empty at the caret when nothing is selected.
  std::pair<std::size_t, std::size_t> range(std::size_t caret) const;
  void clear() {
    anchor.reset();
    dragging = false;
  }

  // Before the caret moves: extending keeps the anchor (or drops one at the caret), anything
  // else lets the selection go.
  void extend_or_clear(std::size_t caret, bool extend);
  // Where Left or Right takes the caret: one character over, or, when not extending, to that end
  // of an active selection.
  std::size_t step(std::string_view text, std::size_t caret, bool left, bool extend) const;
  // The whole text, or the word at `at` (see `word_range_at`); each gives the caret, at the end.
  std::size_t select_all(std::string_view text);
  std::size_t select_word(std::string_view text, std::size_t at);
  // A left release ends a drag and drops a selection that stayed empty; false when none ran.
  bool end_drag(std::size_t caret);

  std::optional<std::string_view> selected_text(std::string_view text, std::size_t caret) const;
  // Removes the selected range; false (and an anchor at the caret dropped) when none is active.
  bool delete_selected(std::string& text, std::size_t& caret);
  // Replaces the selected range, or inserts at the caret; the new text is never left selected.
  void replace(std::string& text, std::size_t& caret, std::string_view with);
  // Backspace and Delete: the selected range, or else the character before or after the caret;
  // false when there was nothing to remove.
  bool erase(std::string& text, std::size_t& caret, bool backward);
};

// The word around a byte offset, for double-click selection: a run of word characters, or
// the single other character there; at the end of the text only the last character.
std::pair<std::size_t, std::size_t> word_range_at(std::string_view text, std::size_t index);

}  // namespace qelt2::widgets::text_edit
