#pragma once

// A two-column name/value editor: each row shows a property's name and its value, edited in
// place by the kind of the value (a text caret, a toggle, the next choice, a colour editor),
// with an optional add row that suggests property names while typing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/line_edit.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/scroll/scrollbar.h"
#include "qelt2/widgets/part_style.h"
#include "qelt2/widgets/pickers/hsv.h"
#include "qelt2/widgets/property_grid/property_value.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::property_grid {

using containers::LengthSpec;

class PropertyGrid : public widget::Widget,
                     public BuilderFields<PropertyGrid>,
                     public widget::WithClasses<PropertyGrid> {
 public:
  explicit PropertyGrid(std::vector<PropertyRow> rows = {}) : rows(std::move(rows)) {}

  PropertyGrid&& with_suggestions(std::vector<std::string> v) && { return set(suggestions, std::move(v)); }
  PropertyGrid&& with_label_width(float v) && { return set(label_width, {v}); }
  PropertyGrid&& with_width(LengthSpec v) && { return set(width, v); }
  PropertyGrid&& with_height(LengthSpec v) && { return set(height, v); }
  PropertyGrid&& with_row_height(float v) && { return set(row_height, v); }
  PropertyGrid&& with_add_row(bool v) && { return set(show_add_row, v); }
  PropertyGrid&& with_on_change(Callback<std::size_t, PropertyValue> c) && { return set(on_change, std::move(c)); }
  PropertyGrid&& with_on_add(Callback<std::string, PropertyValue> c) && { return set(on_add, std::move(c)); }
  PropertyGrid&& with_on_remove(Callback<std::size_t, std::string> c) && { return set(on_remove, std::move(c)); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<PropertyRow> rows;
  std::vector<std::string> suggestions;
  std::optional<float> label_width;
  LengthSpec width;
  LengthSpec height;
  float row_height = 32;
  bool show_add_row = false;
  Callback<std::size_t, PropertyValue> on_change;
  Callback<std::string, PropertyValue> on_add;
  Callback<std::size_t, std::string> on_remove;
};

class PropertyGridElement : public TypedElement<PropertyGrid> {
 public:
  static constexpr std::string_view TYPE_NAME = "PropertyGrid";

  explicit PropertyGridElement(const PropertyGrid& widget);

  void update_from(const PropertyGrid& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::string_view type_name() const override { return TYPE_NAME; }
  // A text input to the focus handling, so that a press on it takes the focus and typed text
  // reaches its edits.
  std::optional<widget::A11yInfo> accessibility() const override;

  const std::vector<PropertyRow>& rows() const { return rows_; }
  std::optional<std::size_t> editing_row() const { return editing_row_; }
  const LineEdit& edit() const { return edit_; }
  const LineEdit& add_field() const { return add_; }
  std::optional<std::size_t> color_row() const { return color_row_; }
  const pickers::Hsv& hsv() const { return hsv_; }
  bool add_focused() const { return add_focused_; }
  bool suggestions_open() const { return suggestions_open_; }
  const std::vector<std::size_t>& filtered() const { return filtered_; }
  std::optional<std::size_t> highlighted() const { return highlighted_; }
  float scroll() const { return scroll_; }

 private:
  enum class ColorDrag : std::uint8_t { None, Square, HueStrip };
  struct Palette {
    Color text;
    Color accent;
    Color border;
    Color background;
  };

  void take(const PropertyGrid& widget);
  Palette palette() const;
  float label_w() const;
  float value_x() const;
  float content_height() const;
  scroll::BarFrame bar_frame() const;
  float row_top(std::size_t row) const;
  std::optional<std::size_t> row_at(Point p) const;
  Rect remove_button(std::size_t row) const;
  Rect suggestion_list() const;
  // The rows' value cells and the suggestions' rows, cut to what shows: what a press hit-tests.
  std::vector<Rect> value_cells() const;
  std::vector<Rect> suggestion_rows() const;
  float popup_top(std::size_t row) const;
  float measure_text(std::string_view text, float size) const;

  void paint_row(render::display_list::DisplayList& list, std::size_t row, const Palette& p) const;
  void paint_value(render::display_list::DisplayList& list, std::size_t row, const Palette& p) const;
  void paint_add_row(render::display_list::DisplayList& list, const Palette& p) const;
  // A typed text with its caret.
  void paint_typed(render::display_list::DisplayList& list, const LineEdit& typed, const Rect& text, float top,
                   const Palette& p) const;
  void paint_suggestions(render::display_list::DisplayList& list, const Palette& p) const;
  // The box of the value being typed and of the name of a row being added.
  BoxLook editor_box(const Palette& p) const;

  void read_style(const zss::ComputedStyle& style) override;
  bool handle_move(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_press(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool press_value(std::size_t row, widget::EventCtx& ctx);
  bool handle_wheel(const widget::InputEvent::MouseWheel& wheel, widget::EventCtx& ctx);
  bool handle_add_key(widget::KeyCode key);
  bool handle_edit_key(widget::KeyCode key);
  // Typed characters, for the edit or the add row.
  bool handle_text(const widget::InputEvent& event, const widget::EventCtx& ctx);

  void begin_edit(std::size_t row);
  void commit_edit();
  void add_typed_property();
  void add_suggestion(std::size_t k);
  void add_row(std::string name);
  void refresh_suggestions();
  void open_color_editor(std::size_t row, widget::EventCtx& ctx);
  void register_color_region(widget::EventCtx& ctx) const;
  void close_color_editor(widget::EventCtx& ctx);
  void drag_color(Point p);
  void apply_color();
  void remove_row(std::size_t row, widget::EventCtx& ctx);
  void keep_indices_of(const std::vector<PropertyRow>& next);

  std::vector<std::string> suggestions_;
  std::optional<float> label_width_;
  LengthSpec width_;
  LengthSpec height_;
  float row_height_ = 0;
  bool show_add_row_ = false;
  Callback<std::size_t, PropertyValue> on_change_;
  Callback<std::string, PropertyValue> on_add_;
  Callback<std::size_t, std::string> on_remove_;
  std::vector<PropertyRow> rows_;
  PartStyle editor_style_;
  PartStyle check_style_;
  PartStyle checked_style_;
  std::shared_ptr<text::TextMeasurer> measurer_;
  std::optional<std::size_t> hovered_row_;
  // Values, suggestions and the remove button act as the button goes down.
  PartPress value_press_{ActivateOn::Press};
  PartPress suggestion_press_{ActivateOn::Press};
  PressBehavior remove_press_{ActivateOn::Press};
  std::optional<std::size_t> editing_row_;
  LineEdit edit_;
  std::optional<std::size_t> color_row_;
  pickers::Hsv hsv_;
  ColorDrag color_drag_ = ColorDrag::None;
  // The colour editor closed outside an event; its overlay region goes at the next event.
  bool region_stale_ = false;
  // The add field moves its caret with Left and Right only.
  LineEdit add_{.rules = {.keys = LineKeys::Arrows}};
  bool add_focused_ = false;
  bool suggestions_open_ = false;
  std::vector<std::size_t> filtered_;
  std::optional<std::size_t> highlighted_;
  float scroll_ = 0;
};

}  // namespace qelt2::widgets::property_grid
