/*
 * Splits the control into a description that the page builds anew and an element that lives on in
 * the widget tree. build turns the first description into an element, and later ones reach the
 * same element through update_from, which replaces its settings but keeps its open, scroll and
 * highlight state. The chosen value travels one way, from description to element; a pick travels
 * back only through the on_change callback.
 */
#pragma once

// A choose-one field: a box showing the chosen item's label (or a placeholder) that opens the
// list of items in a pop-up below it, or above it when the list fits only there.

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
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/popup/placement.h"
#include "qelt2/widgets/popup/popup_style.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
// A forward declaration is enough here, since the header names the class only inside a shared_ptr.
class TextMeasurer;
}

namespace qelt2::widgets::popup {

using input::DropdownItem;

// The setters can be called only on a temporary or a moved object, so they chain straight from the
// constructor. A repeated setter replaces the earlier value. The strings are owned, so the text
// given to with_selected need not outlive the call.
class Dropdown : public widget::Widget, public BuilderFields<Dropdown>, public widget::WithClasses<Dropdown> {
 public:
  explicit Dropdown(std::vector<DropdownItem> items) : items(std::move(items)) {}

  Dropdown&& with_placeholder(std::string text) && { return set(placeholder, std::move(text)); }
  Dropdown&& with_icon(std::string glyph) && { return set(icon, std::optional(std::move(glyph))); }
  Dropdown&& with_width(zss::StyleSize length) && { return set(width, std::optional(length)); }
  Dropdown&& with_on_change(Callback<std::string> callback) && { return set(on_change, std::move(callback)); }
  Dropdown&& with_max_height(float pixels) && { return set(max_height, pixels); }
  Dropdown&& with_disabled(bool on) && { return set(disabled, on); }
  // The value the page holds; a choice is only reported, and shows once the page passes it back.
  Dropdown&& with_selected(std::string_view value) && { return set(selected_value, std::optional(std::string(value))); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<DropdownItem> items;
  std::string placeholder = "Select...";
  std::optional<std::string> icon;
  std::optional<zss::StyleSize> width;
  std::optional<std::string> selected_value;
  Callback<std::string> on_change;
  float max_height = DEFAULT_MAX_HEIGHT;
  bool disabled = false;
};

// Holds its own copy of the description's settings plus the state of the interaction. It can be
// measured before attach has supplied a text measurer, in which case the width is an estimate that
// ignores the labels.
class DropdownElement : public TypedElement<Dropdown> {
 public:
  static constexpr std::string_view TYPE_NAME = "Dropdown";

  explicit DropdownElement(const Dropdown& widget) { take(widget); }

  void update_from(const Dropdown& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void set_position(float x, float y) override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool is_open() const { return open_; }
  bool opens_above() const { return open_above_; }
  std::optional<std::size_t> highlighted() const { return highlighted_; }
  // Kept up to date while the list is closed too, so check is_open before taking it as something
  // on screen.
  const Rect& popup_rect() const { return popup_; }
  float scroll_offset_px() const { return scroll_; }
  const PopupStyle& palette() const { return palette_; }

 private:
  void take(const Dropdown& widget);
  void read_style(const zss::ComputedStyle& style) override;
  float font_size() const;
  // Not const, because it fills measured_width_.
  float intrinsic_width();
  float popup_height() const;
  std::optional<std::size_t> chosen_index() const;
  float row_top(std::size_t index) const;
  std::optional<std::size_t> row_at(Point point) const;
  void open_popup(widget::EventCtx& ctx);
  void close_popup(widget::EventCtx& ctx);
  void choose(std::size_t index, widget::EventCtx& ctx);
  bool handle_popup_press(const widget::InputEvent& event, widget::EventCtx& ctx);
  // The highlight follows the pointer over the open list; true when it moved.
  bool follow_pointer(Point point);
  bool handle_key(widget::KeyCode key, widget::EventCtx& ctx);
  void paint_field(render::display_list::DisplayList& list, const Look& colors) const;
  void paint_popup(render::display_list::DisplayList& list, const PopupColors& colors) const;
  float corner_radius() const;
  float border_width() const;

  std::vector<DropdownItem> items_;
  std::string placeholder_;
  std::optional<std::string> icon_;
  std::optional<zss::StyleSize> width_;
  std::optional<std::string> selected_value_;
  Callback<std::string> on_change_;
  float max_height_ = 0;
  bool disabled_ = false;
  // Null until attach, and afterwards too if the tree has no measurer.
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  PopupStyle palette_;
  // The widest label at the font size it was measured at, kept until the labels change.
  std::optional<std::pair<float, float>> measured_width_;
  // An index into items_ that an update can leave past the end, so compare it with the item count
  // before using it. It outlives closing the list.
  std::optional<std::size_t> highlighted_;
  // Derived from bounds(), the item count and open_above_; set_position, measure and open_popup
  // refresh it.
  Rect popup_{};
  // Pixels of content hidden above the pop-up's top edge. Closing the list does not reset it.
  float scroll_ = 0;
  widgets::PressBehavior press_{widgets::ActivateOn::Press};
  // The rows of the open list.
  PartPress rows_{ActivateOn::Press};
  // Changed only by open_popup and close_popup, so that it agrees with the registered overlay
  // region.
  bool open_ = false;
  // Set on opening and then kept, even if the field moves while the list is open.
  bool open_above_ = false;
};

}  // namespace qelt2::widgets::popup
