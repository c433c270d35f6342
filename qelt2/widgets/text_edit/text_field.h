#pragma once

// The one-line text input: a rounded box with optional leading and trailing widgets around a
// horizontally scrolling line with caret, selection, clipboard and input-method composition;
// a placeholder, a password mode and read-only and disabled modes.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "qelt2/text/measurement.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widget/key.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/typed_element.h"
#include "qelt2/widgets/text_edit/composition.h"
#include "qelt2/widgets/text_edit/selection.h"

namespace qelt2::widgets::text_edit {

class TextField : public widget::Widget,
                  public widget::WithClasses<TextField>,
                  public BuilderFields<TextField> {
 public:
  explicit TextField(std::string value = {}) : value(std::move(value)) {}
  TextField&& with_placeholder(std::string text) && { return set(placeholder, std::move(text)); }
  // Pixels, or a percentage of the maximum width.
  TextField&& with_width(zss::StyleSize size) && { return set(width, std::optional(size)); }
  TextField&& with_leading(WidgetPtr child) && { return set(leading, std::move(child)); }
  // A leading icon glyph, 16 px.
  TextField&& with_icon(std::string glyph) &&;
  TextField&& with_on_change(Callback<const std::string&> callback) && { return set(on_change, std::move(callback)); }
  TextField&& with_on_submit(Callback<const std::string&> callback) && { return set(on_submit, std::move(callback)); }
  // Off: only Enter submits, not losing the focus (a form whose submit sends a request).
  TextField&& with_submit_on_blur(bool on) && { return set(submit_on_blur, on); }
  TextField&& with_disabled(bool on) && { return set(disabled, on); }
  // Adds the class "read-only", so that the style sheet can show the text as a value.
  TextField&& with_read_only(bool on) && {
    if (on) widget::add_classes(class_list_, "read-only");
    return set(read_only, on);
  }
  TextField&& with_password(bool on) && { return set(password, on); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::string value;
  std::string placeholder;
  std::optional<zss::StyleSize> width;
  WidgetPtr leading;
  WidgetPtr trailing;
  Callback<const std::string&> on_change;
  Callback<const std::string&> on_submit;
  bool submit_on_blur = true;
  bool disabled = false;
  bool read_only = false;
  bool password = false;
};

class TextFieldElement : public TypedElement<TextField> {
 public:
  static constexpr std::string_view TYPE_NAME = "TextField";

  explicit TextFieldElement(const TextField& widget);

  void update_from(const TextField& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return !fields().transitions.active.empty(); }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  const std::string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  const Selection& selection() const { return selection_; }
  float scroll_offset_x() const { return scroll_; }
  bool focused() const { return focused_; }
  const std::optional<std::string>& preedit() const { return composition_.preedit(); }

 private:
  // Focused for typing: a read-only field takes the focus only to select and copy, so it shows
  // neither a caret nor the focused look.
  bool editing() const { return focused_ && !read_only_; }
  void take(const TextField& widget);
  struct Geometry {
    float text_left = 0;
    float text_width = 0;
    float font_size = 0;
    float line_height = 0;
    float text_top = 0;
  };
  Geometry geometry() const;
  bool bold() const;
  // What is drawn: the text, or one bullet per character of a password.
  std::string displayed() const;
  std::size_t displayed_offset(std::size_t offset) const;
  std::size_t offset_at(float x) const;
  float width_of(std::string_view text, std::size_t chars) const;
  void scroll_to_caret();
  void rebuild_adornments();
  bool adornments_resized();
  void measure_adornment(widget::Element& element, const widget::Widget& widget, float height);
  void paint_adornment(render::display_list::DisplayList& list, widget::Element& element, float x, const Rect& clip);
  widgets::Look look() const;
  void set_state_style();

  bool handle_pointer(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_focus(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_text(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_key(widget::KeyCode key, widget::EventCtx& ctx);
  bool handle_clipboard_key(widget::KeyCode key, widget::EventCtx& ctx);
  bool handle_editing_key(widget::KeyCode key, widget::EventCtx& ctx);
  void move_caret(std::size_t to, bool extend);
  void edited();

  std::string placeholder_;
  std::optional<zss::StyleSize> width_;
  WidgetPtr leading_widget_;
  WidgetPtr trailing_widget_;
  Callback<const std::string&> on_change_;
  Callback<const std::string&> on_submit_;
  bool submit_on_blur_ = false;
  bool disabled_ = false;
  bool read_only_ = false;
  bool password_ = false;
  std::string text_;
  std::size_t caret_ = 0;
  Selection selection_;
  Composition composition_;
  std::unique_ptr<widget::Element> leading_;
  std::unique_ptr<widget::Element> trailing_;
  std::shared_ptr<text::TextMeasurer> measurer_;
  float leading_width_ = 0;
  float trailing_width_ = 0;
  float scroll_ = 0;
  bool hovered_ = false;
  bool focused_ = false;
};

}  // namespace qelt2::widgets::text_edit
