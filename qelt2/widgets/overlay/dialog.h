#pragma once

// A modal message box drawn by its element alone: a dimmed window, a centred box with an
// optional icon, a title, an optional message and a row of buttons at the bottom right. It
// shows while the page's `open` signal holds true and takes every input event meanwhile.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/part_style.h"
#include "qelt2/widgets/overlay/overlay_element.h"
#include "qelt2/widgets/size_request.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::overlay {

struct DialogButton {
  std::string label;
  Callback<> on_click;
  bool primary = false;
};

class Dialog : public widget::Widget, public BuilderFields<Dialog> {
 public:
  Dialog(std::string title, signal::Signal<bool> open) : title(std::move(title)), open(std::move(open)) {}

  Dialog&& with_message(std::string text) && { return set(message, std::move(text)); }
  Dialog&& with_button(DialogButton button) && {
    buttons.push_back(std::move(button));
    return std::move(*this);
  }
  Dialog&& with_icon(std::string glyph) && { return set(icon, std::optional<std::string>(std::move(glyph))); }
  Dialog&& with_width(SizeSpec spec) && { return set(width, spec); }
  Dialog&& with_on_close(Callback<> callback) && { return set(on_close, std::move(callback)); }

  std::unique_ptr<widget::Element> build() const override;

  std::string title;
  std::string message;
  std::vector<DialogButton> buttons;
  std::optional<std::string> icon;
  SizeSpec width = SizeSpec::px(400);
  signal::Signal<bool> open;
  Callback<> on_close;
};

// "Cancel" and a primary "OK"; each closes the dialog and then runs its callback.
Dialog confirm_dialog(std::string title, std::string message, signal::Signal<bool> open, Callback<> on_confirm,
                      Callback<> on_cancel = {});

// The box and its buttons in window coordinates; paint and input share them.
struct DialogGeometry {
  Rect box;
  std::vector<Rect> buttons;
};
DialogGeometry dialog_geometry(float width, bool has_message, std::size_t buttons, Size viewport);

class DialogElement : public TypedElement<Dialog, OverlayElement> {
 public:
  static constexpr std::string_view TYPE_NAME = "Dialog";

  explicit DialogElement(const Dialog& widget);

  void update_from(const Dialog& next) override;
  Size measure(const Constraints& constraints) override;
  void set_content_size(float width, float height) override { take_viewport(width, height); }
  std::optional<widget::tree::OverlayPlacement> overlay_placement() const override;
  bool hit_test(float, float) const override { return is_open(); }
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  DialogGeometry geometry() const;
  std::optional<std::size_t> hovered() const { return buttons_.hovered(); }

 private:
  void take(const Dialog& widget);
  void read_style(const zss::ComputedStyle& style) override;
  void take_viewport(float width, float height);

  std::string title_;
  std::string message_;
  std::vector<DialogButton> dialog_buttons_;
  std::optional<std::string> icon_;
  SizeSpec width_;
  PartStyle button_style_;
  PartStyle primary_style_;
  widgets::PartPress buttons_{widgets::ActivateOn::Press};
  Size viewport_{};
};

}  // namespace qelt2::widgets::overlay
