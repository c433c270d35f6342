#pragma once

// A one-line text being typed inside a picker, pop-up, spin box or cell: its caret as a byte
// offset on a character boundary of the UTF-8 text, a selection made with Shift or Ctrl+A, the
// clipboard keys and the input method's composition, on the same selection, clipboard and
// composition primitives as the text field.

#include <cstddef>
#include <string>
#include <utility>

#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/key.h"
#include "qelt2/widgets/text_edit/composition.h"
#include "qelt2/widgets/text_edit/selection.h"
#include "qelt2/widgets/typed_char.h"

namespace qelt2::widgets {

// What a key did to a line being typed: nothing it takes, the caret or selection alone (or a
// copy), or the text.
enum class LineKey { Other, Moved, Edited };

// What a box takes: which characters, how long its text may grow, and whether its caret moves
// (a box that shows its caret only at the end takes no caret keys). A paste is typed in through
// the same rules, character by character.
struct LineRules {
  bool (*accepts)(char32_t) = is_typed_char;
  std::size_t max_bytes = std::string::npos;
  bool caret_keys = true;
};

struct LineEdit {
  LineRules rules;
  std::string text{};
  std::size_t cursor = 0;
  text_edit::Selection selection{};
  text_edit::Composition composition{};

  void reset(std::string initial = {});
  bool has_selection() const { return selection.active(cursor); }
  // Smaller to larger end of the selection; empty at the caret when there is none.
  std::pair<std::size_t, std::size_t> selected() const { return selection.range(cursor); }
  void select_all();
  // A typed character, or the input method's composition, commit or replacement of the whole
  // text; a commit is typed through the rules like a paste. Other events, and characters the
  // rules refuse, are left to the caller.
  LineKey input(const widget::InputEvent& event);
  // The text as drawn: any composition at the caret.
  std::string shown() const { return composition.shown(text, cursor); }
  // Each answers whether the text or the caret changed.
  bool backspace();
  bool delete_forward();
  bool left(bool extend = false);
  bool right(bool extend = false);
  void home(bool extend = false);
  void end(bool extend = false);
  // Puts the caret on the character boundary at or before a byte offset.
  void move_to(std::size_t at);
  // Backspace, Delete, the caret keys (Shift selects), Ctrl+A and the clipboard's Ctrl+C, Ctrl+X
  // and Ctrl+V; any other key is left to the caller.
  LineKey press(widget::KeyCode key, widget::EventCtx& ctx);

 private:
  void move_caret(std::size_t to, bool extend);
  // Replaces the selection with the character, or inserts it at the caret; false when the rules
  // refuse it.
  bool type(char32_t ch);
  // Each character through the rules; true when any was taken.
  bool type_all(std::string_view typed);
};

}  // namespace qelt2::widgets
