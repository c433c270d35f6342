#pragma once

// A one-line text box with a list of options that drops open under it (or above it when there
// is no room below). Typing filters the list to the labels that contain the text, ignoring
// case; choosing an option puts its label into the box. Controlled: every change is reported
// through `on_change`, and the text comes back in the next widget value.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widget/key.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/input/dropdown_item.h"
#include "qelt2/widgets/line_edit.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/popup/label_filter.h"
#include "qelt2/widgets/popup/popup_style.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::popup {

class Combobox : public widget::Widget, public BuilderFields<Combobox>, public widget::WithClasses<Combobox> {
 public:
  Combobox(std::vector<input::DropdownItem> items, std::string text) : items(std::move(items)), text(std::move(text)) {}

  Combobox&& with_placeholder(std::string value) && { return set(placeholder, std::move(value)); }
  Combobox&& with_width(zss::StyleSize length) && { return set(width, std::optional(length)); }
  Combobox&& with_on_change(Callback<std::string> callback) && { return set(on_change, std::move(callback)); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<input::DropdownItem> items;
  std::string text;
  std::string placeholder;
  std::optional<zss::StyleSize> width;
  Callback<std::string> on_change;
};

class ComboboxElement : public TypedElement<Combobox> {
 public:
  static constexpr std::string_view TYPE_NAME = "Combobox";

  explicit ComboboxElement(const Combobox& widget);

  void update_from(const Combobox& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  const std::string& text() const { return text_; }
  std::size_t caret() const { return edit_.cursor; }
  bool is_open() const { return open_; }
  bool is_focused() const { return focused_; }
  bool opens_above() const { return open_above_; }
  std::optional<std::size_t> highlighted() const { return highlighted_; }
  const std::vector<std::size_t>& filtered() const { return filtered_; }
  Rect list_rect() const;
  float scroll_offset_px() const { return scroll_; }

 private:
  void take(const Combobox& widget);
  void attach(widget::tree::WidgetTree& tree) override;
  void read_style(const zss::ComputedStyle& style) override;
  std::optional<zss::StyleSize> width() const;
  void refilter();
  void open_list(widget::EventCtx& ctx);
  void close_list(widget::EventCtx& ctx);
  void edited(widget::EventCtx& ctx);
  // The item of a shown row that can be chosen, if any.
  std::optional<std::size_t> choosable(std::optional<std::size_t> row) const;
  void choose(std::size_t item);
  std::optional<std::size_t> row_at(Point point) const;
  bool handle_press(const widget::InputEvent& event, Point point, widget::EventCtx& ctx);
  bool handle_key(widget::KeyCode key, widget::EventCtx& ctx);
  void paint_list(render::display_list::DisplayList& list, const PopupColors& colors) const;

  std::vector<input::DropdownItem> items_;
  std::string text_;
  std::string placeholder_;
  std::optional<zss::StyleSize> width_;
  Callback<std::string> on_change_;
  LabelFilter filter_;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  std::vector<std::size_t> filtered_;
  PopupStyle palette_;
  std::optional<std::size_t> highlighted_;
  // Left and Right move the caret; there are no Home, End or Delete keys.
  LineEdit edit_{.rules = {.keys = LineKeys::Arrows}};
  float scroll_ = 0;
  bool open_ = false;
  bool focused_ = false;
  // The rows of the open list.
  PartPress rows_{ActivateOn::Press};
  bool open_above_ = false;
};

}  // namespace qelt2::widgets::popup
