/*
 * Sizes and paints a chip and turns presses on it into callbacks. The element copies the widget's
 * values through take, both when it is built and on update, while hover, press and focus live
 * apart in press_ and over_remove_ and so outlast an update. Measuring and painting share the same
 * geometry helpers; a change to one part's size has to reach both, or the label and cross no
 * longer fit the box. Input handling updates the pointer state that the next paint reads.
 */
#include "qelt2/widgets/visual/chip.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::visual {
namespace {

namespace dl = render::display_list;

constexpr float kDefaultFontSize = 13;
constexpr float kDefaultHeight = 32;
constexpr float kDefaultSpacing = 10;
constexpr float kDefaultIconSize = 18;
constexpr float kIconGap = 8;
// The width that measure adds for the cross: the gap of 4 plus the zone of 22, as paint lays them
// out. Change the three together.
constexpr float kRemovePart = 26;
constexpr float kRemoveZone = 22;
constexpr float kRemoveGlyphSize = 16;
constexpr float kRemoveGap = 4;
// A share of the font size, used without a measurer: three characters at size 13 come to 3 * 13 *
// 0.65 = 25.35.
constexpr float kEstimatedCharWidth = 0.65f;
constexpr Color kTransparent{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};

Color scaled(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color toward_white(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}
Color with_alpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace

std::unique_ptr<widget::Element> Chip::build() const { return std::make_unique<ChipElement>(*this); }

// Leaves press_, over_remove_ and the measurer alone, so an update under the pointer does not lose
// the hover.
void ChipElement::take(const Chip& widget) {
  label_ = widget.label;
  icon_ = widget.icon;
  on_click_ = widget.on_click;
  on_remove_ = widget.on_remove;
  removable_ = widget.removable;
  selected_ = widget.selected;
  disabled_ = widget.disabled;
}

// For the icon only its presence counts, because any glyph gets the same icon_size square;
// swapping one glyph for another keeps the width.
void ChipElement::update_from(const Chip& chip) {
  // A selected chip measures its label bold.
  const bool resized = chip.label != label_ || chip.icon.has_value() != icon_.has_value() ||
                       chip.removable != removable_ || chip.selected != selected_;
  // Has to follow the comparison, which needs the old values.
  take(chip);
  mark_updated(resized);
}

void ChipElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

void ChipElement::apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) {
  StyledElementBase::apply_effects(style, states);
  mark_dirty(widget::DIRTY_PAINT);
}

float ChipElement::font_size() const { return fields().font_size.value_or(kDefaultFontSize); }
float ChipElement::chip_height() const {
  return resolve_length(fields().height, kDefaultHeight).value_or(kDefaultHeight);
}
// The left padding serves both sides, and it also shifts the start of the remove zone.
float ChipElement::inner_spacing() const { return fields().padding_left.value_or(kDefaultSpacing); }
float ChipElement::horizontal_padding() const { return 2 * inner_spacing(); }
float ChipElement::icon_size() const { return fields().icon_size.value_or(kDefaultIconSize); }

float ChipElement::label_width() const {
  const std::size_t chars = utf8::char_count(label_);
  if (!text_measurer_) return static_cast<float>(chars) * font_size() * kEstimatedCharWidth;
  return text_measurer_->measure_with_font(label_, chars, selected_, fields().font_family, font_size());
}

// Tests only the left edge of the zone: a chip 100 wide with spacing 10 starts it at 100 - 22 - 10
// = 68. There is no right or vertical limit, so the mouse-move path checks the bounds as well.
bool ChipElement::in_remove_zone(float x) const {
  const Rect b = bounds();
  return x >= b.x + b.width - kRemoveZone - inner_spacing();
}

widget::Element::Size ChipElement::measure(const Constraints& c) {
  const float h = chip_height();
  float width = 0;
  // A styled width replaces the content width and also skips the minimum below.
  if (const auto styled = resolve_length(fields().width, c.max_width)) {
    width = *styled;
  } else {
    width =
        horizontal_padding() + (icon_ ? icon_size() + kIconGap : 0) + label_width() + (removable_ ? kRemovePart : 0);
    // An empty chip has only 20 of padding and is raised to the height of 32. The cap to the
    // available width comes later and can still make it narrower.
    width = std::fmax(width, h);
  }
  return store_size({at_most(width, c.max_width), h});
}

void ChipElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const float h = chip_height();
  const Color base = f.background.value_or(kTransparent);
  // Pressed outranks hovered, since a chip under a held button is usually both.
  Color fill = toward_white(base, press_.pressed() ? 0.15f : press_.hovered() ? 0.08f : 0.0f);
  Color text = f.color.value_or(DEFAULT_TEXT);
  // Disabled is tested before selected, so a chip that is both gets the faded base fill, not the
  // accent.
  if (disabled_) {
    fill = with_alpha(base, 0.5f);
    text = with_alpha(text, 0.5f);
  } else if (selected_) {
    fill = scaled(f.accent_color.value_or(DEFAULT_ACCENT), press_.pressed() ? 0.85f : press_.hovered() ? 0.92f : 1.0f);
    text = kWhite;
  }
  // Half the height rounds the ends fully. A style replaces it with its first corner, applied to
  // all four; a unit other than px is a percentage of the height, so 50 at height 32 gives 16.
  float radius = h / 2;
  if (f.corner_radii) {
    const zss::StyleSize& corner = (*f.corner_radii)[0];
    radius = corner.unit == zss::LengthUnit::Px ? corner.value : corner.value * h / 100.0f;
  }
  const auto radii = dl::CornerRadii::all(radius);
  const Color border = selected_ ? kTransparent : f.border_color.value_or(kTransparent);
  const float border_width = f.border_width.value_or(0);
  const bool bordered = border_width > 0 && border != kTransparent;
  paint_box(list, b,
            {.fill = fill, .radii = radii, .border = bordered ? std::optional(dl::Border{border, border_width}) : std::nullopt});

  float label_x = b.x + inner_spacing();
  if (icon_) {
    // The glyph is centred vertically in a square: 18 in a height of 32 starts 7 down.
    const float s = icon_size();
    list.push_text_centered(*icon_, {label_x, b.y + (h - s) / 2, s, s}, text, s);
    label_x += s + kIconGap;
  }
  const float fs = font_size();
  // The room right of the label keeps the trailing spacing (and the remove zone) free.
  const float room = b.width - (label_x - b.x) - inner_spacing() - (removable_ ? kRemoveZone : 0);
  // Taking the smaller value keeps the cross right after a short label, and stops a long one from
  // running under it. In a removable chip 100 wide without an icon, the room is 100 - 10 - 10 - 22
  // = 58.
  const float label_box = std::fmin(label_width(), room);
  const std::uint16_t weight = f.font_weight.value_or(selected_ ? 600 : 400);
  list.push_text_styled(label_, {label_x, b.y + (h - fs) / 2, label_box, fs + 2}, text, dl::ALIGN_LEFT_MIDDLE, fs,
                        weight, dl::TextDecoration::None, f.font_family);
  if (!removable_) return;
  const float alpha = over_remove_ && !disabled_ ? 0.9f : 0.5f;
  list.push_text_styled(icons::CLOSE,
                        {label_x + label_box + kRemoveGap, b.y + (h - kRemoveGlyphSize) / 2, kRemoveZone,
                         kRemoveGlyphSize},
                        with_alpha(text, alpha), dl::ALIGN_CENTER_MIDDLE, kRemoveGlyphSize, 400,
                        dl::TextDecoration::None, std::string(icons::FONT_FAMILY));
}

void ChipElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  if (press_.focused()) paint_outline(list, bounds(), fields(), press_.state(selected_));
}

bool ChipElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  using widget::InputEvent;
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    // Worked out before press_ sees the event and before the disabled branch; a move outside the
    // bounds clears it.
    over_remove_ = removable_ && contains(bounds(), move->position) && in_remove_zone(move->position.x);
  }
  // A disabled chip still shows the hover, without the hand, and takes nothing else.
  if (disabled_) {
    if (!event.is<InputEvent::MouseMove>()) return false;
    // This call gets no ctx, so the repaint has to be requested here.
    const widgets::PressResult result = press_.handle(event, bounds());
    if (result.changed) ctx.dirty |= widget::DIRTY_PAINT;
    return result.handled;
  }
  const widgets::PressResult result = press_.handle(event, bounds(), ctx);
  if (result.activated) {
    // Only a click on the cross removes; a key clicks the chip.
    if (removable_ && event.is<InputEvent::MouseUp>() && in_remove_zone(result.activated->x)) {
      // With no on_remove set, a click on the cross does nothing; it does not fall through to
      // on_click.
      on_remove_();
    } else {
      on_click_();
    }
  }
  return result.handled;
}

bool ChipElement::tick(std::chrono::nanoseconds elapsed) {
  // The transitions take seconds as a float, so 16 ms arrives as 0.016.
  return mutable_fields().transitions.tick(std::chrono::duration<float>(elapsed).count());
}

std::optional<widget::A11yInfo> ChipElement::accessibility() const {
  widget::A11yInfo info;
  info.name = label_;
  info.role = widget::A11yRole::Button;
  info.disabled = disabled_;
  info.focused = press_.focused();
  info.pressed = press_.pressed();
  info.selected = selected_;
  return info;
}

}  // namespace qelt2::widgets::visual
