/*
 * Draws one tab of a strip and lets it select itself or ask to be closed. The selection lives in a
 * signal shared with the other tabs, and each element keeps a copy of the answer in selected_,
 * which select() sets at once and tick() brings up to date after changes made elsewhere. Measuring
 * stores the natural and label widths that painting later uses to place the label, badge and close
 * cross. Hover and selection changes restart the style transitions, which tick() then advances.
 */
#include "qelt2/widgets/navigation/tab.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/one_line.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/navigation/classed.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::navigation {
namespace {

namespace dl = render::display_list;
using widgets::with_alpha;

constexpr float kFontSize = 14;
constexpr float kHeight = 44;
constexpr float kMinWidth = 80;
// The widths per character are used only while there is no text measurer.
constexpr float kLabelCharWidth = 8;
constexpr float kBadgeFontSize = 11;
constexpr float kBadgeCharWidth = 7;
constexpr float kBadgeHeight = 18;
constexpr float kCloseSize = 20;
// The room before the content and after it when the style gives no padding.
constexpr float kContentLeft = 12;
constexpr float kContentRight = 20;
// The icon is drawn in a box 20 wide, which leaves 4 before the label.
constexpr float kIconRoom = 24;

// A custom length: a number or px as is, a percentage of the base (0 when that is not finite).
std::optional<float> custom_length(const zss::ComputedStyle& style, std::string_view name, float base) {
  const zss::StyleValue* value = style.get(name);
  if (!value) return std::nullopt;
  // A bare number counts as pixels and ignores the base.
  if (const auto* number = value->get_if<zss::StyleValue::Number>()) return number->value;
  const auto* length = value->get_if<zss::StyleValue::Length>();
  if (!length) return std::nullopt;
  if (length->unit == zss::LengthUnit::Px) return length->value;
  // With a base of 44, 10% gives 4.4.
  if (length->unit == zss::LengthUnit::Percent) return std::isfinite(base) ? length->value * base / 100 : 0;
  return std::nullopt;
}

// The estimate counts characters, not bytes, so an accented letter is as wide as a plain one:
// "Inbox" at 8 px each is 40.
float measured_or_estimated(const std::shared_ptr<text::TextMeasurer>& measurer, std::string_view text,
                            const widgets::LabelFont& font, float px_per_char) {
  if (!measurer) return static_cast<float>(utf8::char_count(text)) * px_per_char;
  return widgets::label_width(measurer, text, font, 0);
}

}  // namespace

struct TabElement::Colours {
  Color hover_fill;
  Color close_hover_fill;
  Color rule;  // also the disabled text
  Color label;
  Color icon;  // also the hovered close glyph
  Color selected_label;
};

std::unique_ptr<widget::Element> Tab::build() const {
  return classed(std::make_unique<TabElement>(*this), class_list_);
}

TabElement::TabElement(const Tab& widget) : selection_(widget.selection) {
  take(widget);
  // Asked after take(), so the answer is for the value and signal just stored. The field is set
  // directly, which starts the tab in its state without a transition.
  selected_ = signal_holds_value();
}

// Copies the configuration but leaves selected_ alone, so a caller must compare it with the signal
// afterwards.
void TabElement::take(const Tab& widget) {
  label_ = widget.label;
  icon_ = widget.icon;
  badge_ = widget.badge;
  value_ = widget.value;
  selection_ = widget.selection;
  on_close_ = widget.on_close;
  badge_color_ = widget.badge_color;
  disabled_ = widget.disabled;
  closable_ = widget.closable;
}

void TabElement::update_from(const Tab& tab) {
  // Must be worked out before take() overwrites the old fields. Only the presence of the icon
  // counts, because its room is fixed, while the label and badge are compared in full since their
  // text sets their width.
  const bool resized = tab.label != label_ || tab.icon.has_value() != icon_.has_value() || tab.badge != badge_ ||
                       tab.closable != closable_;
  take(tab);
  // A new value or signal can change the selection even when nothing else differs.
  if (const bool now = signal_holds_value(); now != selected_) {
    selected_ = now;
    restart_transitions();
  }
  mark_updated(resized);
}

void TabElement::attach(widget::tree::WidgetTree& tree) {
  // Until this runs, widths are estimated from the character count.
  text_measurer_ = tree.services().text_measurer;
  selection_.subscribe_node(id());
}

void TabElement::read_style(const zss::ComputedStyle& style) {
  if (style.empty()) return;
  const Rect b = bounds();
  // Percentages refer to the bounds held when the style is read, with a base of at least 1.
  if (const auto h = custom_length(style, "--tab-indicator-height", std::fmax(b.height, 1))) indicator_height_ = h;
  if (const auto inset = custom_length(style, "--tab-indicator-inset", std::fmax(b.width, 1))) indicator_inset_ = inset;
}

// The selected look comes from the :selected rules, else from the :focus rules.
void TabElement::apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) {
  zss::apply_effect_fields(mutable_fields(), style, states.hover, nullptr, nullptr,
                           states.selected ? states.selected : states.focus);
}

float TabElement::font_size() const { return fields().font_size.value_or(kFontSize); }

float TabElement::label_width() const {
  const zss::StyleFields& f = fields();
  const widgets::LabelFont font{.size = font_size(), .bold = f.font_weight && *f.font_weight >= 700,
                              .family = f.font_family};
  return measured_or_estimated(text_measurer_, label_, font, kLabelCharWidth);
}

// Adds 14 of room around the text and never goes below the badge height, so a short badge stays at
// least as wide as it is high. An absent badge gives 0, which paint_texts() takes as no badge.
float TabElement::badge_width() const {
  if (!badge_) return 0;
  const float text = measured_or_estimated(text_measurer_, *badge_, {.size = kBadgeFontSize}, kBadgeCharWidth);
  return std::fmax(text + 14, kBadgeHeight);
}

// "Inbox" estimated at 40 plus 12 and 20 of padding is 72, raised to the minimum of 80. A close
// cross makes it 96, and a badge "3", 21 wide plus a gap of 8, makes that 125.
float TabElement::natural_width(float label) const {
  const zss::StyleFields& f = fields();
  const float room =
      f.padding_left.value_or(kContentLeft) + (icon_ ? kIconRoom : 0) + f.padding_right.value_or(kContentRight);
  const float badge = badge_ ? badge_width() + 8 : 0;
  const float close = closable_ ? 24 : 0;
  return std::fmax(kMinWidth, room + label + badge + close);
}

widget::Element::Size TabElement::measure(const Constraints& c) {
  measured_label_ = label_width();
  natural_ = natural_width(measured_label_);
  // The maximum is applied last, so it wins over both the minimum and the natural width.
  const float width = std::fmin(c.max_width, std::fmax(c.min_width, natural_));
  const float height = resolve_length(fields().height, c.max_height).value_or(kHeight);
  // The size must be stored before set_position(), which places the close box from the width in
  // bounds().
  store_size({width, height});
  set_position(0, 0);
  return {width, height};
}

// The close box uses the same coordinates as the bounds and has to follow every move, or presses
// on the cross would miss it. It ends 8 before the right edge: a tab 96 wide at x 0 has it from 68
// to 88. A tab that is not closable has no box, and painting and event handling both test for
// that.
void TabElement::set_position(float x, float y) {
  StyledElementBase::set_position(x, y);
  if (closable_) {
    close_box_ = Rect{x + bounds().width - 28, y + 10, kCloseSize, kCloseSize};
  } else {
    close_box_.reset();
  }
}

zss::InteractionState TabElement::interaction() const {
  return {.hovered = press_.hovered(), .selected = selected_};
}

// A colour from the style is the source of the softer variants; without one, fixed defaults are
// used.
TabElement::Colours TabElement::colours() const {
  const zss::StyleFields& f = fields();
  return {
      .hover_fill = color_or(f.background, "#F3F4F6"),
      .close_hover_fill = f.border_color ? widgets::toward_white(*f.border_color, 0.1f) : DEFAULT_DIVIDER,
      .rule = f.border_color.value_or(DEFAULT_BORDER),
      .label = f.color ? with_alpha(*f.color, 0.6f) : Color::from_hex("#6B7280"),
      .icon = f.color.value_or(DEFAULT_TEXT),
      .selected_label = f.color ? widgets::scaled_rgb(*f.color, 0.7f) : Color::from_hex("#111827"),
  };
}

void TabElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const Colours c = colours();
  const zss::VisualStyle& state = state_style(f, interaction());
  // The accent of the current state comes first, then the plain accent colour, then the default.
  // The value is kept in a local because the pointer refers into it.
  const zss::AnimValue state_accent = state.get("accent-color");
  const Color* accent = state_accent.get_if<Color>();
  const Color indicator = accent ? *accent : f.accent_color.value_or(DEFAULT_ACCENT);
  // This choice holds only without state styles; when they are enabled, the resolved look replaces
  // it.
  Color fill = selected_ ? WHITE : press_.hovered() ? c.hover_fill : TRANSPARENT;
  if (f.paint_state_enabled) {
    fill = resolve_look(f, interaction(), {.fill = TRANSPARENT}).fill;
  }
  // An unbounded side is passed on as 0, which keeps infinity out of the radius.
  const float side = std::fmin(b.width, b.height);
  const float r = widgets::corner_radius(f, std::isfinite(side) ? side : 0, 8);
  paint_box(list, b, {.fill = fill, .radii = {r, r, 0, 0}});
  if (selected_) {
    const float ih = indicator_height_.value_or(3);
    const float inset = indicator_inset_.value_or(0);
    // The inset is taken from both ends: 10 on a tab 100 wide leaves a bar of 80. A larger inset
    // than half the width gives an empty bar, not a negative one.
    list.push_rounded_rect({b.x + inset, b.y + b.height - ih, std::fmax(b.width - 2 * inset, 0.0f), ih}, indicator, {});
  } else {
    const float bw = f.border_width.value_or(1);
    list.push_rounded_rect({b.x, b.y + b.height - bw, b.width, bw}, c.rule, {});
  }
  paint_texts(list, c);
}

// Lays the content out from left to right, with cx as the running start of the next item. A
// closable tab 125 wide with "Inbox" and badge "3" leaves the label 125 - 12 - 36 - 29 = 48, so
// the badge spans 66 to 87 and the close box starts at 97.
void TabElement::paint_texts(dl::DisplayList& list, const Colours& c) const {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const float fs = font_size();
  const std::uint16_t weight = f.font_weight.value_or(400);
  float cx = b.x + f.padding_left.value_or(kContentLeft);
  if (icon_) {
    list.push_text_styled(*icon_, {cx, b.y + 10, 20, 20}, disabled_ ? c.rule : c.icon, dl::ALIGN_LEFT_MIDDLE, fs,
                          weight, dl::TextDecoration::None, f.font_family);
    cx += kIconRoom;
  }
  Color label = disabled_ ? c.rule : selected_ ? c.selected_label : c.label;
  if (f.paint_state_enabled) label = resolve_look(f, interaction(), {.text = c.label}).text;
  // With a cross, 36 covers the 28 from the box's left edge to the tab's edge plus a gap of 8.
  const float reserve = closable_ ? 36 : 8;
  const float badge = badge_width();
  const float room = std::fmax(b.width - (cx - b.x) - reserve - (badge > 0 ? badge + 8 : 0), 0.0f);
  // A tab given its natural width holds its whole label, whatever the order the widths were summed in.
  const float label_w = b.width >= natural_ ? std::fmax(room, measured_label_) : room;
  // A tab narrowed by a full bar ends its label in an ellipsis.
  widgets::push_one_line(list, label_, {cx, b.y + 11, label_w, 18}, label,
                         {.size = fs, .weight = weight, .family = f.font_family}, text_measurer_);
  if (badge_) {
    const Rect pill{cx + label_w + 6, b.y + (b.height - kBadgeHeight) / 2, badge, kBadgeHeight};
    const Color badge_fill = badge_color_.value_or(color_or(f.accent_color, "#EF4444"));
    list.push_rounded_rect(pill, badge_fill, dl::CornerRadii::all(9));
    list.push_text_centered(*badge_, pill, WHITE, kBadgeFontSize);
  }
  if (close_box_) {
    const Rect& x = *close_box_;
    list.push_rounded_rect(x, close_hovered_ ? c.close_hover_fill : TRANSPARENT, dl::CornerRadii::all(4));
    list.push_text_styled("\u00d7", {x.x + 5, x.y + 1, 10, 16}, close_hovered_ ? c.icon : c.label,
                          dl::ALIGN_LEFT_MIDDLE, 14, 400, dl::TextDecoration::None, std::nullopt);
  }
}

// Reads the hover and selected state as they are now, so callers update those first.
void TabElement::restart_transitions() {
  zss::set_interaction_state(mutable_fields(), {.hovered = press_.hovered(), .selected = selected_});
}

void TabElement::select(widget::EventCtx& ctx) {
  selection_.set_anywhere(value_);
  // Setting selected_ here keeps the next tick() from seeing the same change and restarting the
  // transitions again. Selecting a tab that is already selected restarts nothing.
  if (!std::exchange(selected_, true)) restart_transitions();
  ctx.dirty |= widget::DIRTY_PAINT;
}

void TabElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  if (press_.focused()) paint_outline(list, bounds(), fields(), press_.state(selected_));
}

bool TabElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  using widget::InputEvent;
  if (disabled_) return false;
  // Taken before press_ handles the event, which may change the hover.
  const bool was_hovered = press_.hovered();
  const widgets::PressResult result = press_.handle(event, bounds(), ctx);
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    close_hovered_ = close_box_ && contains(*close_box_, move->position);
    if (press_.hovered() == was_hovered) return false;
    restart_transitions();
    return true;
  }
  if (result.activated) {
    // Only a press on the cross closes; a key selects.
    if (event.is<InputEvent::MouseDown>() && close_box_ && contains(*close_box_, *result.activated)) {
      // Closing reports the value and does not select the tab; what follows is up to the callback.
      on_close_(value_);
    } else {
      select(ctx);
    }
  }
  // press_ still sees the release of the button, but the tab does not report it as handled.
  return result.handled && !event.is<InputEvent::MouseUp>();
}

// Other tabs of the strip learn of a new selection here, from the shared signal.
bool TabElement::tick(std::chrono::nanoseconds elapsed) {
  bool changed = false;
  if (const bool now = signal_holds_value(); now != selected_) {
    selected_ = now;
    restart_transitions();
    mark_dirty(widget::DIRTY_PAINT);
    changed = true;
  }
  // Runs on its own line, before the return, because folding it into the || would skip the
  // transitions in a tick where the selection changed.
  const bool running = mutable_fields().transitions.tick(std::chrono::duration<float>(elapsed).count());
  return changed || running;
}

bool TabElement::is_animating() const {
  // The first test covers the time between a change of the signal and the tick() that notices it;
  // without it such a tab would look idle while its selected_ is out of date.
  return signal_holds_value() != selected_ || !fields().transitions.active.empty();
}

std::optional<widget::A11yInfo> TabElement::accessibility() const {
  return widget::A11yInfo{.name = label_,
                          .role = widget::A11yRole::Button,
                          .disabled = disabled_,
                          .focused = press_.focused(),
                          .selected = selected_};
}

}  // namespace qelt2::widgets::navigation
