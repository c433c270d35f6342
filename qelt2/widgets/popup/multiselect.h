#pragma once

// A choose-several field: the chosen items as chips with a remove cross, wrapping onto more
// lines, optionally cut after a number of chips by a "+N" chip; a press opens a list with a
// check box per item (and an optional search bar) in which presses toggle items. Every change
// is reported as the whole selection; the page passes it back in the next widget value.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/input/dropdown_item.h"
#include "qelt2/widgets/line_edit.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/part_style.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/popup/label_filter.h"
#include "qelt2/widgets/popup/popup_style.h"
#include "qelt2/widgets/reported_value.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::popup {

using Selection = std::vector<std::size_t>;

class Multiselect : public widget::Widget, public BuilderFields<Multiselect>, public widget::WithClasses<Multiselect> {
 public:
  Multiselect(std::vector<input::DropdownItem> items, Selection selected)
      : items(std::move(items)), selected(std::move(selected)) {}

  Multiselect&& with_placeholder(std::string text) && { return set(placeholder, std::move(text)); }
  Multiselect&& with_width(zss::StyleSize length) && { return set(width, std::optional(length)); }
  Multiselect&& with_max_chips(std::size_t count) && { return set(max_chips, std::optional(count)); }
  Multiselect&& with_searchable(bool on) && { return set(searchable, on); }
  Multiselect&& with_on_change(Callback<Selection> callback) && { return set(on_change, std::move(callback)); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<input::DropdownItem> items;
  Selection selected;
  std::string placeholder = "Select...";
  std::optional<zss::StyleSize> width;
  std::optional<std::size_t> max_chips;
  bool searchable = false;
  Callback<Selection> on_change;
};

// One chip of the field, placed: the item it stands for, or none for the "+N" chip.
struct PlacedChip {
  Rect rect;
  std::optional<std::size_t> item;
};

class MultiselectElement : public TypedElement<Multiselect> {
 public:
  static constexpr std::string_view TYPE_NAME = "Multiselect";

  explicit MultiselectElement(const Multiselect& widget);

  void update_from(const Multiselect& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return searchable_ && open_; }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool is_open() const { return open_; }
  const std::string& search_text() const { return search_.text; }
  const Selection& selection() const { return selected_; }
  std::optional<std::size_t> highlighted() const { return highlighted_; }
  float scroll_offset_px() const { return scroll_; }
  Rect popup_rect() const;
  // The chips as the field at `field` shows them, in selection order.
  std::vector<PlacedChip> chip_layout(const Rect& field);

 private:
  void take(const Multiselect& widget);
  void read_style(const zss::ComputedStyle& style) override;
  bool changes_layout(const Multiselect& next) const;
  std::optional<zss::StyleSize> width() const;
  float chip_width(std::size_t item);
  std::size_t listed_count() const;
  std::size_t listed_item(std::size_t row) const;
  float content_height(std::size_t rows) const;
  float list_top() const;
  void refilter();
  void toggle(std::size_t item);
  void open_popup(widget::EventCtx& ctx);
  void close_popup(widget::EventCtx& ctx, bool clear_search);
  bool press_field(Point point, widget::EventCtx& ctx);
  void toggle_popup(widget::EventCtx& ctx);
  bool press(const widget::InputEvent& event, Point point, widget::EventCtx& ctx);
  bool move(Point point, widget::EventCtx& ctx);
  bool edit_search(const widget::InputEvent& event);
  void paint_field(render::display_list::DisplayList& list, const Look& colors);
  void paint_popup(render::display_list::DisplayList& list, const PopupColors& colors) const;
  void paint_search(render::display_list::DisplayList& list, const PopupColors& colors, const Rect& popup) const;

  std::vector<input::DropdownItem> items_;
  Selection selected_;
  std::string placeholder_;
  std::optional<zss::StyleSize> width_;
  std::optional<std::size_t> max_chips_;
  bool searchable_ = false;
  Callback<Selection> on_change_;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  LabelFilter filter_;
  Selection filtered_;
  PopupStyle palette_;
  PartStyle chip_style_;
  PartStyle more_chip_style_;
  PartStyle search_style_;
  PartStyle check_style_;
  PartStyle checked_style_;
  ReportedValue<Selection> reported_;
  // Chip widths by item, measured once per item list.
  std::vector<std::optional<float>> chip_widths_;
  std::optional<std::size_t> highlighted_;
  // Typed at its end.
  LineEdit search_{.rules = {.keys = LineKeys::Backspace}};
  float scroll_ = 0;
  float caret_time_ = 0;
  widgets::PressBehavior press_{widgets::ActivateOn::Press};
  // The rows of the open list.
  PartPress rows_{ActivateOn::Press};
  bool open_ = false;
  bool open_above_ = false;
};

}  // namespace qelt2::widgets::popup
