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

  std::optional<std::string_view> selected_text(std::string_view text, std::size_t caret) const;
  // Removes the selected range; false (and an anchor at the caret dropped) when none is active.
  bool delete_selected(std::string& text, std::size_t& caret);
  // Replaces the selected range, or inserts at the caret; the new text is never left selected.
  void replace(std::string& text, std::size_t& caret, std::string_view with);
};

// The word around a byte offset, for double-click selection: a run of word characters, or
// the single other character there; at the end of the text only the last character.
std::pair<std::size_t, std::size_t> word_range_at(std::string_view text, std::size_t index);

}  // namespace qelt2::widgets::text_edit
