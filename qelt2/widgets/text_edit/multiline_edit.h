#pragma once

// The multi-line text editor: lines split at newlines and optionally soft-wrapped, a gutter
// of line numbers, a caret and a selection, scrolling by whole rows with a thin scrollbar, a
// placeholder, and a read-only mode in which it is a log that follows the end of its text.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/text/measurement.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/key.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/scroll/scrollbar.h"
#include "qelt2/widgets/typed_element.h"
#include "qelt2/widgets/text_edit/selection.h"
#include "qelt2/widgets/text_edit/text_rows.h"

namespace qelt2::widgets::text_edit {

class MultilineTextEdit : public widget::Widget,
                          public widget::WithClasses<MultilineTextEdit>,
                          public BuilderFields<MultilineTextEdit> {
 public:
  explicit MultilineTextEdit(std::string text = {}) : text(std::move(text)) {}
  MultilineTextEdit&& with_placeholder(std::string value) && { return set(placeholder, std::move(value)); }
  MultilineTextEdit&& with_rows(std::size_t count) && { return set(rows, count); }
  MultilineTextEdit&& with_on_change(Callback<const std::string&> callback) && {
    return set(on_change, std::move(callback));
  }
  MultilineTextEdit&& with_on_submit(Callback<const std::string&> callback) && {
    return set(on_submit, std::move(callback));
  }
  MultilineTextEdit&& with_read_only(bool on) && { return set(read_only, on); }
  MultilineTextEdit&& with_line_numbers(bool on) && { return set(line_numbers, on); }
  MultilineTextEdit&& with_wrap(bool on) && { return set(wrap, on); }
  MultilineTextEdit&& with_submit_on_enter(bool on) && { return set(submit_on_enter, on); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::optional<std::size_t> max_rows;
  std::string text;
  std::string placeholder;
  std::size_t rows = 1;
  Callback<const std::string&> on_change;
  Callback<const std::string&> on_submit;
  bool read_only = false;
  bool line_numbers = false;
  bool wrap = false;
  bool auto_grow = false;
  bool submit_on_enter = false;
};

class MultilineTextEditElement : public TypedElement<MultilineTextEdit> {
 public:
  static constexpr std::string_view TYPE_NAME = "MultilineTextEdit";

  explicit MultilineTextEditElement(const MultilineTextEdit& widget);

  void update_from(const MultilineTextEdit& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return !fields().transitions.active.empty(); }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  const std::string& text() const { return text_; }
  std::size_t caret_line() const { return caret_line_; }
  std::size_t caret_column() const { return caret_column_; }
  std::size_t caret_offset() const { return lines_.byte_of(caret_line_, caret_column_); }
  const Selection& selection() const { return selection_; }
  std::size_t scroll_top() const { return scroll_top_; }
  std::size_t row_count() const { return rows_.count(); }
  std::size_t visible_rows() const;
  bool focused() const { return focused_; }
  const TextRows& rows() const { return rows_; }

 private:
  void take(const MultilineTextEdit& widget);
  float text_inset() const;
  bool scrollbar_shown() const { return visible_rows() < rows_.count(); }
  // The bar beside the rows, in pixels of its track: the thumb shows the share of rows in view.
  scroll::BarFrame bar_frame() const;
  // The bar's share of a pointer event; a thumb it drags scrolls by whole rows.
  bool bar_event(const widget::InputEvent& event, widget::EventCtx& ctx);
  std::size_t max_scroll() const;
  // After every change of the text: its lines and rows again.
  void text_changed();
  void rewrap();
  void caret_from(std::size_t offset);
  void caret_to_point(Point p, const widget::EventCtx& ctx);
  void scroll_to_caret();
  void scroll_to(std::size_t row);
  void follow_end();
  widgets::Look look() const;
  void lose_focus();

  bool handle_move(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_press(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_key(widget::KeyCode key, widget::EventCtx& ctx);
  bool handle_edit_key(widget::KeyCode key, widget::EventCtx& ctx);
  void move_horizontally(bool left, bool shift);
  void move_vertically(bool up, bool shift);
  // After an edit that left the caret at byte `caret`: the rows and the caret again, then the change
  // goes out.
  void edited(std::size_t caret);

  std::optional<std::size_t> max_rows_;
  std::string placeholder_;
  std::size_t rows_wanted_ = 1;
  Callback<const std::string&> on_change_;
  Callback<const std::string&> on_submit_;
  bool read_only_ = false;
  bool line_numbers_ = false;
  bool wrap_ = false;
  bool auto_grow_ = false;
  bool submit_on_enter_ = false;
  std::string text_;
  TextLines lines_;
  TextRows rows_;
  Selection selection_;
  std::shared_ptr<text::TextMeasurer> measurer_;
  std::size_t caret_line_ = 0;
  std::size_t caret_column_ = 0;
  std::size_t scroll_top_ = 0;
  // The view shows the last row; a read-only log then keeps it in view as text arrives.
  bool at_end_ = true;
  float wrap_width_ = 0;
  bool focused_ = false;
  bool hovered_ = false;
  scroll::Scrollbars bars_;
};

}  // namespace qelt2::widgets::text_edit
