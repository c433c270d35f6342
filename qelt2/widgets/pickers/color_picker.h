#pragma once

// A colour field that opens a floating editor: a saturation/value square, a hue bar, red,
// green and blue sliders, a "HEX" box and a preview; every change is reported at once. An
// optional child widget serves as the trigger in place of the built-in field.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/line_edit.h"
#include "qelt2/widgets/part_style.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/pickers/hsv.h"
#include "qelt2/widgets/pickers/picker_color.h"
#include "qelt2/widgets/pickers/picker_width.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::pickers {

struct PickerPalette;

class ColorPicker : public widget::Widget, public BuilderFields<ColorPicker>, public widget::WithClasses<ColorPicker> {
 public:
  explicit ColorPicker(PickerColor color = {}) : color(color) {}
  ColorPicker&& with_width(PickerWidth setting) && { return set(width, setting); }
  ColorPicker&& with_on_change(Callback<PickerColor> callback) && { return set(on_change, std::move(callback)); }
  template <std::derived_from<widget::Widget> W>
  ColorPicker&& with_child(W trigger) && {
    return set(child, share_widget(std::move(trigger)));
  }
  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, NodeId id) const override;
  std::vector<const widget::Widget*> children() const override { return widget_pointers(child); }
  const std::vector<std::string>& classes() const override { return class_list_; }

  static std::optional<PickerColor> parse_hex(std::string_view text) { return pickers::parse_hex(text); }

  PickerWidth width;
  Callback<PickerColor> on_change;
  WidgetPtr child;
  PickerColor color;
};

class ColorPickerElement : public TypedElement<ColorPicker> {
 public:
  static constexpr std::string_view TYPE_NAME = "ColorPicker";

  explicit ColorPickerElement(const ColorPicker& widget);

  void update_from(const ColorPicker& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  // A field that takes the focus, so that typed characters reach its hex box.
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool is_open() const { return open_; }
  bool opens_above() const { return opens_above_; }
  PickerColor color() const { return color_; }
  Hsv hsv() const { return hsv_; }
  const std::string& hex_text() const { return hex_.text; }
  Rect popup_rect() const;

 private:
  enum class Drag : std::uint8_t { None = 0, Square = 1, HueBar = 2 };

  void take(const ColorPicker& widget);
  void read_style(const zss::ComputedStyle& style) override;
  void set_color(const PickerColor& color);
  void drag_to(Point p);
  void apply_hsv();
  void paint_square(render::display_list::DisplayList& list, Point origin, Color outline) const;
  void paint_hue_bar(render::display_list::DisplayList& list, Point origin, Color outline) const;
  void paint_hex(render::display_list::DisplayList& list, Point popup, const PickerPalette& palette) const;
  void toggle(widget::EventCtx& ctx);
  bool handle_move(Point p, widget::EventCtx& ctx);
  bool handle_press(Point p, widget::EventCtx& ctx);
  // True when the press changed the colour.
  bool press_in_popup(Point p);
  bool edit_hex(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool hex_key(widget::KeyCode key, widget::EventCtx& ctx);
  // What a key or typed text did to the hex: a complete colour is taken over, anything else redrawn.
  bool hex_effect(LineKey effect, widget::EventCtx& ctx);
  void hex_edited(widget::EventCtx& ctx);

  PickerWidth width_;
  Callback<PickerColor> on_change_;
  // The trigger child replaces the field; it is mounted as a child of its own.
  bool has_child_ = false;
  LineEdit hex_;
  PickerColor color_;
  Hsv hsv_;
  widgets::PressBehavior press_{widgets::ActivateOn::Press};
  bool open_ = false;
  bool opens_above_ = false;
  Drag drag_ = Drag::None;
  PartStyle hex_style_;
};

}  // namespace qelt2::widgets::pickers
