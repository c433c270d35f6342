/*
 * Lays out and paints a row of steps in one of five looks and passes its input to an ItemRow.
 * Measuring fills the step rectangles, relative to the element's origin, and painting, hit testing
 * and the focus ring all read them, so layout has to run first. Sizes and colours are worked out
 * afresh from the style fields on each pass, while a step's state comes from its index, the
 * current step and the disabled list. The pill look has its own layout and painting; the other
 * four share a path of connectors, indicators and texts.
 */
#include "qelt2/widgets/navigation/stepper.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/navigation/classed.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::navigation {
namespace {

namespace dl = render::display_list;
using widgets::with_alpha;

constexpr float kCharWidth = 0.6f;
// Share of the font size used for descriptions, captions and status texts: 0.85 × 13 = 11.05 at
// the default size.
constexpr float kSmall = 0.85f;
constexpr std::string_view kCheck = "\ue5ca";
constexpr std::string_view kChevron = "\u203a";
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTransparent{0, 0, 0, 0};
// Horizontally centred, top-aligned.
constexpr dl::TextAlign kCentreTop = 1;

struct LookName {
  std::string_view name;
  StepperLook look;
};
constexpr LookName kLooks[] = {{"pill", StepperLook::Pill},
                               {"radio", StepperLook::Radio},
                               {"numbered", StepperLook::Numbered},
                               {"icon", StepperLook::Icon},
                               {"status", StepperLook::Status}};

// The looks that put the texts under the disc, whose columns may be widened to share spare width
// evenly.
bool is_stacked_spread(StepperLook look) { return look != StepperLook::Pill && look != StepperLook::Radio; }

// The minimum wins when the limits cross: a value of 50 with min 30 and max 20 gives 30.
// std::clamp would be undefined there.
float clamp_side(float value, float min, float max) { return std::fmax(min, std::fmin(max, value)); }

}  // namespace

// The order of the classes decides, not the order of the table: {"radio", "pill"} gives Radio.
// Other class names are passed over, so they can stand beside a look.
StepperLook stepper_look(const std::vector<std::string>& classes) {
  for (const std::string& c : classes) {
    for (const LookName& l : kLooks) {
      if (c == l.name) return l.look;
    }
  }
  return StepperLook::Numbered;
}

// The sizes both measuring and painting work from, so that the two agree. The gap already includes
// the extra room the pill look needs for its chevrons.
struct StepperElement::Metrics {
  StepperLook look;
  float fs;
  std::uint16_t fw;
  float d, r, ring;
  float gap;
  float px, py;
  dl::CornerRadii pill_radii;
};

// The neutral colour draws rings, connectors and chevrons; the light one fills waiting discs in
// the icon look and a hovered upcoming pill.
struct StepperElement::Palette {
  Color accent, text, neutral, light;
};

std::unique_ptr<widget::Element> Stepper::build() const {
  return classed(std::make_unique<StepperElement>(*this), class_list_);
}

void StepperElement::take(const Stepper& widget) {
  steps_ = widget.steps;
  disabled_steps_ = widget.disabled_steps;
  current_ = widget.current;
  on_click_ = widget.on_click;
}

void StepperElement::update_from(const Stepper& stepper) {
  // The current and the disabled steps change colours only.
  const bool resized = stepper.steps != steps_;
  // The comparison above has to come first, since this overwrites the old steps.
  take(stepper);
  mark_updated(resized);
}

void StepperElement::set_classes(std::vector<std::string> classes) {
  StyledElementBase::set_classes(std::move(classes));
  // The look is chosen by class, and looks differ in layout as well as colour, so a repaint alone
  // would leave rectangles of the old look.
  mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
}

void StepperElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

// Being disabled outranks position, so a disabled step shows as such even when it is the current
// one or lies before it. A current index equal to the number of steps makes every step that isn't
// disabled Completed.
StepState StepperElement::state_of(std::size_t index) const {
  const auto& disabled = disabled_steps_;
  if (std::find(disabled.begin(), disabled.end(), index) != disabled.end()) return StepState::Disabled;
  if (index < current_) return StepState::Completed;
  return index == current_ ? StepState::Current : StepState::Upcoming;
}

StepperElement::Metrics StepperElement::metrics() const {
  const zss::StyleFields& f = fields();
  const StepperLook look = this->look();
  const float d = f.icon_size.value_or(32);
  dl::CornerRadii radii = dl::CornerRadii::all(6);
  if (f.corner_radii) {
    const auto& c = *f.corner_radii;
    // Corners given in any unit but px become square, as nothing here resolves other units.
    const auto px = [](const zss::StyleSize& s) { return s.unit == zss::LengthUnit::Px ? s.value : 0; };
    radii = {px(c[0]), px(c[1]), px(c[2]), px(c[3])};
  }
  // Pills have a chevron between them, so the default gap of 16 becomes 28.
  const float gap = f.gap.value_or(16);
  return {.look = look,
          .fs = f.font_size.value_or(13),
          .fw = f.font_weight.value_or(400),
          .d = d,
          .r = d / 2,
          .ring = f.border_width.value_or(2),
          .gap = look == StepperLook::Pill ? gap + 12 : gap,
          .px = f.padding_left.value_or(16),
          .py = f.padding_top.value_or(8),
          .pill_radii = radii};
}

StepperElement::Palette StepperElement::palette() const {
  const zss::StyleFields& f = fields();
  return {color_or(f.accent_color, "#6366F1"), color_or(f.color, "#1F2937"), f.border_color.value_or(DEFAULT_BORDER),
          color_or(f.background, "#F3F4F6")};
}

float StepperElement::text_width(std::string_view text, float size, bool bold) const {
  return widgets::label_width(text_measurer_, text, {.size = size, .bold = bold, .family = fields().font_family},
                            kCharWidth);
}

widget::Element::Size StepperElement::measure(const Constraints& c) {
  const Metrics m = metrics();
  // Both helpers append to this list, and measure_pill also takes an empty list to mean the first
  // step.
  item_rects_.clear();
  return store_size(m.look == StepperLook::Pill ? measure_pill(c, m) : measure_stacked(c, m));
}

widget::Element::Size StepperElement::measure_pill(const Constraints& c, const Metrics& m) {
  float x = 0;
  float tallest = 0;
  for (const Step& s : steps_) {
    if (!item_rects_.empty()) x += m.gap;
    // Measured bold because paint_pills draws the label at weight 600.
    const float lw = text_width(s.label, m.fs, true);
    const float dw = s.description ? text_width(*s.description, kSmall * m.fs, false) : 0;
    const float w = std::fmax(lw, dw) + 2 * m.px;
    // With the defaults a pill is 13 + 2 × 8 = 29 high, or 13 + 11.05 + 16 + 4 = 44.05 with a
    // description. Heights are per pill, so a row can mix both.
    const float h = s.description ? m.fs + kSmall * m.fs + 2 * m.py + 4 : m.fs + 2 * m.py;
    item_rects_.push_back({x, 0, w, h});
    x += w;
    tallest = std::fmax(tallest, h);
  }
  // Only the element's own size is clamped; the pills keep their natural rectangles.
  return {clamp_side(x, c.min_width, c.max_width), clamp_side(tallest, c.min_height, c.max_height)};
}

widget::Element::Size StepperElement::measure_stacked(const Constraints& c, const Metrics& m) {
  const bool radio = m.look == StepperLook::Radio;
  std::vector<float> widths;
  bool descriptions = false;
  bool statuses = false;
  for (const Step& s : steps_) {
    const float small = kSmall * m.fs;
    // The radio look has its label beside the disc, so widths add up. The others stack everything
    // in one column, so the widest part counts.
    float w = radio ? 8 + m.d + text_width(s.label, m.fs, false)
                    : std::fmax(std::fmax(m.d, text_width(s.label, m.fs, false)),
                                std::fmax(s.description ? text_width(*s.description, small, false) : 0,
                                          s.status_text ? text_width(*s.status_text, small, false) : 0));
    widths.push_back(w);
    descriptions |= s.description.has_value();
    statuses |= s.status_text.has_value();
  }
  const float n = static_cast<float>(widths.size());
  float natural = 0;
  for (const float w : widths) natural += w;
  // Without the check an empty row would get a natural width of minus one gap.
  if (!widths.empty()) natural += (n - 1) * m.gap;
  float h = m.d;
  // One description or status anywhere makes room for that line in the whole row. At the defaults
  // with descriptions only, that is 32 + 13 + 6 + 2 + 11.05 = 64.05.
  if (!radio) h += m.fs + 6 + (descriptions ? 2 + kSmall * m.fs : 0) + (statuses ? 2 + kSmall * m.fs : 0);
  const Size size{clamp_side(natural, c.min_width, c.max_width), clamp_side(h, c.min_height, c.max_height)};
  // The size exceeds the natural width only when the minimum width forces it to.
  const bool spread = is_stacked_spread(m.look) && size.width > natural && widths.size() >= 2;
  float x = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (spread) {
      // Equal columns replace both the natural widths and the gaps: four steps in a width of 400
      // start at 0, 100, 200 and 300.
      item_rects_.push_back({static_cast<float>(i) * size.width / n, 0, size.width / n, h});
    } else {
      item_rects_.push_back({x, 0, widths[i], h});
      x += widths[i] + m.gap;
    }
  }
  return size;
}

void StepperElement::paint(dl::DisplayList& list, const Rect&) {
  const Metrics m = metrics();
  const Palette p = palette();
  if (m.look == StepperLook::Pill) return paint_pills(list, m, p);
  // Connectors go down first, so that the indicators and texts are drawn over them.
  paint_connectors(list, m, p);
  const Rect b = bounds();
  // Steps can be replaced before the next layout, so the loop stops at the shorter of the two
  // lists.
  for (std::size_t i = 0; i < steps_.size() && i < item_rects_.size(); ++i) {
    const Rect& r = item_rects_[i];
    const Rect column{b.x + r.x, b.y, r.width, r.height};
    // In a column 100 wide a disc of 32 starts at 50 - 16 = 34.
    const float left = m.look == StepperLook::Radio ? column.x : column.x + column.width / 2 - m.r;
    paint_indicator(list, i, {left, b.y, m.d, m.d}, m, p);
    paint_texts(list, i, column, m, p);
  }
}

void StepperElement::paint_connectors(dl::DisplayList& list, const Metrics& m, const Palette& p) const {
  const Rect b = bounds();
  const auto centre = [&](std::size_t i) { return b.x + item_rects_[i].x + item_rects_[i].width / 2; };
  for (std::size_t i = 0; i + 1 < item_rects_.size() && i + 1 < steps_.size(); ++i) {
    // Segment i joins steps i and i + 1 and is accented once step i is passed, unless the step it
    // leads to is disabled. With current 1, only segment 0 is accented.
    const bool accent = state_of(i + 1) != StepState::Disabled && i < current_;
    const Color colour = accent ? p.accent : p.neutral;
    // The line stops 4 short of each disc: with centres at 50 and 150 and discs of 32 it runs from
    // 70 to 130.
    float from = centre(i) + m.r + 4;
    float to = centre(i + 1) - m.r - 4;
    float y = b.y + m.r - 1;
    float height = 2;
    float radius = 0;
    if (m.look == StepperLook::Radio) {
      from = b.x + item_rects_[i].x + m.d + 4;
      to = b.x + item_rects_[i + 1].x - 4;
    } else if (m.look == StepperLook::Icon) {
      from = centre(i) + m.r + 2;
      to = centre(i + 1) - m.r - 2;
      y = b.y + m.r - 2;
      height = 4;
      radius = 2;
    }
    // Discs standing close together can put the end before the start, which must not become a
    // negative width.
    list.push_rounded_rect({from, y, std::fmax(to - from, 0.0f), height}, colour, dl::CornerRadii::all(radius));
  }
}

void StepperElement::read_style(const zss::ComputedStyle& style) {
  // The order must match the values of StepState, because paint_indicator uses the state as an
  // index into step_styles_. A state added there needs its part name here.
  constexpr std::string_view kParts[] = {"disabled-step", "completed-step", "current-step", "upcoming-step"};
  for (std::size_t i = 0; i < step_styles_.size(); ++i) step_styles_[i] = read_part_style(style, kParts[i]);
}

void StepperElement::paint_indicator(dl::DisplayList& list, std::size_t i, const Rect& box, const Metrics& m,
                                     const Palette& p) const {
  const StepState state = state_of(i);
  const PartStyle& style = step_styles_[static_cast<std::size_t>(state)];
  const auto disc = [&](Color c) { paint_box(list, box, part_box(style, {.background = c, .radius = m.r})); };
  const auto ring = [&](Color c, Color fill = kTransparent) {
    paint_box(list, box, part_box(style, {.background = fill, .border = c, .border_width = m.ring, .radius = m.r}));
  };
  // The scale is a share of the disc's diameter, so glyphs grow with icon-size: 0.45 × 32 = 14.4.
  const auto glyph = [&](std::string_view text, Color c, float scale) {
    list.push_text_centered(text, box, c, scale * m.d);
  };
  // Centred in the indicator's box: a dot of 12.8 in a disc of 32 is inset by 9.6. The part style
  // applies to the disc or ring around it, not to the dot.
  const auto dot = [&](Color c, float diameter) {
    paint_box(list, {box.x + (m.d - diameter) / 2, box.y + (m.d - diameter) / 2, diameter, diameter},
              {.fill = c, .radii = dl::CornerRadii::all(diameter / 2)});
  };
  // Counted from one and padded to two digits: "01", "10", and "100" for the hundredth step.
  const std::string number = fmt::format("{:02}", i + 1);
  switch (m.look) {
    case StepperLook::Radio:
      if (state == StepState::Completed) {
        disc(p.accent);
        glyph(kCheck, kWhite, 0.5f);
      } else if (state == StepState::Current) {
        disc(p.accent);
        dot(kWhite, 0.4f * m.d);
      } else {
        // Upcoming and disabled steps share this ring; in this look the label's opacity tells them
        // apart.
        ring(p.neutral);
      }
      break;
    case StepperLook::Numbered:
      if (state == StepState::Completed) {
        disc(p.accent);
        glyph(kCheck, kWhite, 0.45f);
      } else if (state == StepState::Current) {
        ring(p.accent, with_alpha(p.accent, 0.15f));
        glyph(number, p.accent, 0.4f);
      } else {
        const bool off = state == StepState::Disabled;
        ring(off ? with_alpha(p.neutral, 0.3f) : p.neutral);
        glyph(number, with_alpha(p.text, off ? 0.3f : 0.5f), 0.4f);
      }
      break;
    case StepperLook::Icon: {
      // A step without an icon shows its number unpadded, "1" rather than "01". Unlike in the
      // other looks, a completed step keeps this content instead of a check mark.
      const std::string content = steps_[i].icon.value_or(std::to_string(i + 1));
      if (state == StepState::Completed || state == StepState::Current) {
        disc(p.accent);
        glyph(content, kWhite, 0.45f);
      } else {
        const bool off = state == StepState::Disabled;
        disc(off ? with_alpha(p.light, 0.3f) : p.light);
        glyph(content, with_alpha(p.text, off ? 0.3f : 0.5f), 0.45f);
      }
      break;
    }
    case StepperLook::Status:
      if (state == StepState::Completed) {
        disc(p.accent);
        glyph(kCheck, kWhite, 0.6f);
      } else if (state == StepState::Current) {
        ring(p.accent);
        dot(p.accent, m.d / 2);
      } else {
        ring(state == StepState::Disabled ? with_alpha(p.neutral, 0.3f) : p.neutral);
      }
      break;
    // Not reached from paint, which hands the pill look to paint_pills.
    case StepperLook::Pill: break;
  }
}

void StepperElement::paint_texts(dl::DisplayList& list, std::size_t i, const Rect& column, const Metrics& m,
                                 const Palette& p) const {
  const Step& s = steps_[i];
  const StepState state = state_of(i);
  const std::optional<std::string>& family = fields().font_family;
  const float small = kSmall * m.fs;
  const Color faded = with_alpha(p.text, 0.5f);
  // Each line spans the whole column and is centred in it, so it sits under the disc, which is
  // centred in the same column.
  const auto line = [&](std::string_view text, float y, float size, std::uint16_t weight, Color colour) {
    list.push_text_styled(text, {column.x, y, column.width, size + 2}, colour, kCentreTop, size, weight,
                          dl::TextDecoration::None, family);
  };
  const float below = column.y + m.d;
  switch (m.look) {
    case StepperLook::Radio: {
      const Color colour = state == StepState::Upcoming   ? faded
                           : state == StepState::Disabled ? with_alpha(p.text, 0.3f)
                                                          : p.text;
      // The 8 after the disc is the one measure_stacked adds to the width, so what remains is the
      // label's measured width. At the defaults the text's box starts (32 - 13) / 2 = 9.5 down,
      // level with the disc's middle.
      list.push_text_styled(s.label, {column.x + m.d + 8, column.y + (m.d - m.fs) / 2, column.width - m.d - 8, m.fs + 2},
                            colour, dl::ALIGN_LEFT_MIDDLE, m.fs, m.fw, dl::TextDecoration::None, family);
      return;
    }
    case StepperLook::Numbered:
    case StepperLook::Icon: {
      const bool icon = m.look == StepperLook::Icon;
      Color colour = state == StepState::Upcoming   ? faded
                     : state == StepState::Disabled ? with_alpha(p.text, 0.3f)
                     : icon                         ? p.accent
                                                    : p.text;
      // Icon labels are 600 in every state; numbered ones only for the current step.
      const std::uint16_t weight = icon || state == StepState::Current ? 600 : m.fw;
      line(s.label, below + 8, m.fs, weight, colour);
      if (s.description) line(*s.description, below + m.fs + 12, small, m.fw, faded);
      return;
    }
    case StepperLook::Status: {
      const bool done = state == StepState::Completed || state == StepState::Current;
      // This look puts a caption above the label, and a step without a description gets its
      // number, "Step 2" for index 1.
      const std::string caption = s.description.value_or(fmt::format("Step {}", i + 1));
      line(caption, below + 8, small, m.fw, faded);
      line(s.label, below + small + 12, m.fs, 600, done ? p.text : faded);
      const Color status = state == StepState::Completed ? Color::from_hex("#10B981")
                           : state == StepState::Current ? p.accent
                                                         : faded;
      // The 1.85 is the label's full size plus kSmall of it, the two lines above, and has to
      // change along with kSmall.
      if (s.status_text) line(*s.status_text, below + 1.85f * m.fs + 16, small, m.fw, status);
      return;
    }
    case StepperLook::Pill: return;
  }
}

void StepperElement::paint_pills(dl::DisplayList& list, const Metrics& m, const Palette& p) const {
  const Rect b = bounds();
  const std::optional<std::string>& family = fields().font_family;
  for (std::size_t i = 0; i < steps_.size() && i < item_rects_.size(); ++i) {
    const Step& s = steps_[i];
    const Rect& r = item_rects_[i];
    const Rect pill{b.x + r.x, b.y + r.y, r.width, r.height};
    const StepState state = state_of(i);
    Color fill = kTransparent;
    // The colours for upcoming and disabled pills, which stay unfilled; the branches below replace
    // them for the other cases.
    Color text = with_alpha(p.text, state == StepState::Disabled ? 0.3f : 0.5f);
    if (state == StepState::Completed) {
      fill = with_alpha(p.accent, 0.15f);
      text = p.accent;
    } else if (state == StepState::Current) {
      fill = p.accent;
      text = kWhite;
    } else if (state == StepState::Upcoming && hovered_index() == i) {
      fill = p.light;
      text = p.text;
    }
    const Color description = state == StepState::Current ? with_alpha(kWhite, 0.8f) : with_alpha(text, 0.6f);
    paint_box(list, pill, {.fill = fill, .radii = m.pill_radii});
    // Takes off the padding measure_pill added on both sides, leaving the width of the wider of
    // the two texts.
    const float inner = pill.width - 2 * m.px;
    list.push_text_styled(s.label, {pill.x + m.px, pill.y + m.py, inner, m.fs + 2}, text, dl::ALIGN_LEFT_MIDDLE, m.fs,
                          600, dl::TextDecoration::None, family);
    if (s.description) {
      const float small = kSmall * m.fs;
      // The 4 between the lines is the one measure_pill counts: at the defaults the description
      // starts at 8 + 13 + 4 = 25 in a pill 44.05 high.
      list.push_text_styled(*s.description, {pill.x + m.px, pill.y + m.py + m.fs + 4, inner, small + 2}, description,
                            dl::ALIGN_LEFT_MIDDLE, small, m.fw, dl::TextDecoration::None, family);
    }
    if (i + 1 < steps_.size()) {
      // The chevron's box starts 2 past the pill and is 12 wide, so it covers the first 14 of the
      // default gap of 28.
      list.push_text_centered(kChevron, {pill.x + pill.width + 2, pill.y, 12, pill.height}, p.neutral, m.fs + 4);
    }
  }
}

// The functions capture this element by pointer and read its current steps, so the result is built
// anew for each call and must not outlive the element.
ItemActions StepperElement::actions() const {
  const auto clickable = [this](std::size_t i) { return state_of(i) != StepState::Disabled; };
  return {.count = steps_.size(),
          .clickable = clickable,
          .press =
              [this, clickable](std::size_t i) {
                // The keyboard only ever offers clickable steps, but a pointer press can land on a
                // disabled one. Declining it keeps the callback quiet and leaves the event
                // unhandled.
                if (!clickable(i)) return false;
                on_click_(i);
                return true;
              },
          .label = [this](std::size_t i) { return steps_[i].label; }};
}

void StepperElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  row_.paint_focus(list, bounds(), item_rects_, fields(), actions());
}

bool StepperElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  return row_.handle_event(event, ctx, bounds(), item_rects_, actions());
}

std::optional<widget::A11yInfo> StepperElement::accessibility() const { return row_.accessibility(actions()); }

}  // namespace qelt2::widgets::navigation
