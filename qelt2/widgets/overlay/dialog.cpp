/*
 * Lays out, paints and runs a modal dialog without child elements. Painting and input both take
 * their rectangles from geometry(), which works from the message, the button count and the last
 * known viewport, so a press lands on what was drawn. The viewport arrives through measure,
 * set_content_size and paint, and take_viewport filters all three. While the dialog is open,
 * handle_event consumes every event; buttons, Escape and a left press outside the box lead to
 * close. The open signal belongs to the page, which can close the dialog through it as well.
 */
#include "qelt2/widgets/overlay/dialog.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/popup/placement.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/switch_colours.h"

namespace qelt2::widgets::overlay {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;

constexpr float kButtonWidth = 80;
constexpr float kButtonHeight = 36;
constexpr float kButtonGap = 8;
constexpr float kInset = 16;
constexpr float kRadius = 12;
constexpr float kButtonRadius = 6;
constexpr Color kBackdrop{0, 0, 0, 0.4f};

}  // namespace

std::unique_ptr<widget::Element> Dialog::build() const { return std::make_unique<DialogElement>(*this); }

// Both buttons clear the signal before they run the callback, so the callback sees the dialog
// closed and may open it again or show another. Escape and a press outside the box do not run
// on_cancel, which only the "Cancel" button holds.
Dialog confirm_dialog(std::string title, std::string message, signal::Signal<bool> open, Callback<> on_confirm,
                      Callback<> on_cancel) {
  return Dialog(std::move(title), open)
      .with_message(std::move(message))
      .with_width(SizeSpec::px(400))
      .with_button({"Cancel", Callback<>([open, on_cancel] {
                      open.set_anywhere(false);
                      on_cancel();
                    }),
                    false})
      .with_button({"OK", Callback<>([open, on_confirm] {
                      open.set_anywhere(false);
                      on_confirm();
                    }),
                    true});
}

DialogGeometry dialog_geometry(float width, bool has_message, std::size_t buttons, Size viewport) {
  // A message and buttons give 16 + 108 + 56 = 180; without the message it is 120, and without the
  // buttons 124.
  const float height = kInset + (has_message ? 108.0f : 48.0f) + (buttons > 0 ? 56.0f : 0.0f);
  DialogGeometry g{{(viewport.width - width) / 2, (viewport.height - height) / 2, width, height}, {}};
  const float n = static_cast<float>(buttons);
  // The row ends 16 short of the box's right edge. For a box of 400 at x = 300 with two buttons:
  // 300 + 400 - 16 - (160 + 8) = 516. With no buttons the value goes unused.
  const float first = g.box.x + width - kInset - (kButtonWidth * n + kButtonGap * (n - 1));
  for (std::size_t i = 0; i < buttons; ++i) {
    g.buttons.push_back({first + (kButtonWidth + kButtonGap) * static_cast<float>(i),
                         g.box.y + height - 48, kButtonWidth, kButtonHeight});
  }
  return g;
}

DialogElement::DialogElement(const Dialog& widget) : TypedElement(widget.open, widget.on_close) { take(widget); }

void DialogElement::take(const Dialog& widget) {
  title_ = widget.title;
  message_ = widget.message;
  dialog_buttons_ = widget.buttons;
  icon_ = widget.icon;
  width_ = widget.width;
}

void DialogElement::update_from(const Dialog& dialog) {
  take(dialog);
  take_open(dialog.open, dialog.on_close);
  mark_dirty(widget::DIRTY_PAINT);
}

void DialogElement::read_style(const zss::ComputedStyle& style) {
  button_style_ = read_part_style(style, "button");
  primary_style_ = read_part_style(style, "primary-button");
}

void DialogElement::take_viewport(float width, float height) {
  // A size with a zero or negative side is ignored, and the last usable viewport stays.
  if (width > 0 && height > 0) viewport_ = {width, height};
}

widget::Element::Size DialogElement::measure(const Constraints& c) {
  // An unbounded axis counts as 0, which take_viewport then ignores. The dialog stores the whole
  // area as its size but reports an empty one to its parent, so it takes no room in the layout.
  const float mw = std::isfinite(c.max_width) ? c.max_width : 0;
  const float mh = std::isfinite(c.max_height) ? c.max_height : 0;
  store_size({mw, mh});
  take_viewport(mw, mh);
  return {};
}

DialogGeometry DialogElement::geometry() const {
  // A width relative to the window resolves against the viewport; one that cannot be resolved
  // becomes 0.
  const float width = resolve_size(box_width(fields(), width_), viewport_.width).value_or(0);
  return dialog_geometry(width, !message_.empty(), dialog_buttons_.size(), viewport_);
}

std::optional<widget::tree::OverlayPlacement> DialogElement::overlay_placement() const {
  if (!is_open()) return std::nullopt;
  return widget::tree::OverlayPlacement{{0, 0, viewport_.width, viewport_.height}, true};
}

// The layer ignores the transforms of the ancestors: the dialog is placed in window
// coordinates, as its modal region is.
void DialogElement::paint(dl::DisplayList& list, const Rect&) {
  // Leaves before the layer is pushed, so each push below has its pop at the end.
  if (!is_open()) return;
  list.push_layer_local();
  // Has to come before geometry(), which centres the box in this viewport.
  take_viewport(list.viewport_width(), list.viewport_height());
  const zss::StyleFields& f = fields();
  const Color background = f.background.value_or(Color{1, 1, 1, 1});
  const Color text = color_or(f.color, "#111827");
  const Color border = f.border_color.value_or(DEFAULT_DIVIDER);
  const Color accent = f.accent_color.value_or(DEFAULT_ACCENT);
  const DialogGeometry g = geometry();
  const Rect& box = g.box;

  list.push_rounded_rect({0, 0, viewport_.width, viewport_.height}, kBackdrop, {});
  paint_box(list, box,
            {.fill = background,
             .radii = dl::CornerRadii::all(kRadius),
             .border = dl::Border{border, 1},
             .shadow = DropShadow{.color = {0, 0, 0, 0.2f}, .dy = 8, .blur = 24}});
  // The icon is 22 wide; the title moves right by 32 and its box narrows by the same amount, so
  // its right edge stays put.
  float shift = 0;
  if (icon_) {
    list.push_text_centered(*icon_, {box.x + 24, box.y + 13, 22, 22}, text, 22);
    shift = 32;
  }
  list.push_text(title_, {box.x + 24 + shift, box.y + 8, box.width - 48 - shift, 40}, text, 18);
  if (!message_.empty()) {
    list.push_text(message_, {box.x + 24, box.y + 52, box.width - 48, 48}, with_alpha(text, 0.7f), 14);
  }
  // The rectangles were made from the size of dialog_buttons_, so one index serves both lists.
  for (std::size_t i = 0; i < g.buttons.size(); ++i) {
    const DialogButton& button = dialog_buttons_[i];
    const PartDefaults defaults = button.primary ? PartDefaults{accent, accent, 1, kButtonRadius, 0.9f}
                                                 : PartDefaults{background, border, 1, kButtonRadius, 0.95f};
    const Color label = button.primary ? Color{1, 1, 1, 1} : with_alpha(text, 0.7f);
    paint_box(list, g.buttons[i],
              part_box(button.primary ? primary_style_ : button_style_, defaults, buttons_.hovered() == i));
    list.push_text_centered(button.label, g.buttons[i], label, 14);
  }
  list.pop_layer();
}

bool DialogElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  // A false result leaves the event to the elements below, as happens while the dialog is closed.
  if (!sync_region(ctx, {0, 0, viewport_.width, viewport_.height}, true)) return false;
  if (const auto* key = event.as<InputEvent::KeyDown>()) {
    if (key->key.code == widget::KeyCode::Escape) close(ctx);
    // Keys other than Escape are swallowed too, so none reaches the page behind.
    return true;
  }
  const DialogGeometry g = geometry();
  const widgets::PartPressResult result = buttons_.handle(event, g.buttons, ctx);
  if (result.part) {
    // The page's handler may replace the buttons: run a copy.
    const Callback<> on_click = dialog_buttons_[*result.part].on_click;
    // The callback runs before close, so it still finds the signal true unless it clears it
    // itself, as those of confirm_dialog do.
    on_click();
    close(ctx);
  } else if (const auto* down = event.as<InputEvent::MouseDown>()) {
    // A press inside the box but off the buttons does nothing, yet is still consumed.
    if (down->button == widget::MouseButtonKind::Left && !contains(g.box, down->position)) close(ctx);
  }
  // Repaints only when the hovered button changes, not on each move.
  if (event.is<InputEvent::MouseMove>() && result.press.changed) ctx.repaint = true;
  return true;
}

std::optional<widget::A11yInfo> DialogElement::accessibility() const {
  widget::A11yInfo info{.name = title_, .role = widget::A11yRole::Group, .hidden = !is_open()};
  if (!message_.empty()) info.description = message_;
  return info;
}

}  // namespace qelt2::widgets::overlay
