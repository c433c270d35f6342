/*
 * Turns style fields into display list commands for a widget's box, in two passes around its
 * content. paint_chrome draws what lies below and opens scopes for transform, opacity and effects;
 * paint_chrome_overlay draws the borders and outline and closes those scopes. The passes are
 * linked only by their arguments and the ChromeScopes value, so both calls need the same rect,
 * fields, borders and state. Outside the plain case each pass builds its own InForce, which picks
 * between animated, state and own values.
 */
#include "qelt2/widgets/chrome.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "qelt2/effects/effect.h"
#include "qelt2/widgets/look.h"
#include "qelt2/zss/element_animation.h"
#include "qelt2/zss/transitions.h"

namespace qelt2::widgets {
namespace {

// Left, top, right, bottom is the order in both tables, in Borders::sides and in push_side_groups,
// so one index serves them all.
constexpr std::string_view kSideWidths[] = {"border-left-width", "border-top-width", "border-right-width",
                                            "border-bottom-width"};
constexpr std::string_view kSideColors[] = {"border-left-color", "border-top-color", "border-right-color",
                                            "border-bottom-color"};
constexpr Color kTransparent{0, 0, 0, 0};
constexpr Color kOpaqueBlack{0, 0, 0, 1};
constexpr Color kDefaultOutline{0.0955f, 0.3005f, 0.913f, 1.0f};
constexpr float kDefaultOutlineOffset = 2;
constexpr float kVignetteSecond = 0.3f;
constexpr std::uint32_t kVignetteKind = 13;
constexpr std::uint32_t kNoiseKind = 14;
constexpr std::uint32_t kBlurKind = 0;

const zss::VisualStyle& unset_style() {
  static const zss::VisualStyle unset;
  return unset;
}

bool has_state_styles(const zss::StyleFields& f) {
  return f.hover_style || f.pressed_style || f.focus_style || f.selected_style;
}

// Nothing but a background colour: one command below the content and none above it.
bool is_plain(const zss::StyleFields& f, const Borders& borders) {
  // Plain boxes skip the other steps of both passes, so a new style field that either pass draws
  // needs a test here, or a box with that field alone would never show it. Radii need none, as the
  // plain path draws them.
  return !f.animation && f.transitions.active.empty() && !has_state_styles(f) && !borders.uniform &&
         !borders.any_side() && !f.box_shadow && !f.glow && !f.filter && !f.backdrop_filter && !f.outline_width &&
         !f.noise && !f.vignette && !f.color_tint && !f.background_gradient && !f.opacity;
}

// The values in force, in order of precedence: keyframe sample, transition, state style, own.
struct InForce {
  // References into the style: an InForce must not outlive the fields it was made from.
  const zss::StyleFields& fields;
  zss::InteractionState interaction;
  const zss::VisualStyle& state;
  std::optional<zss::VisualStyle> sample;

  InForce(const zss::StyleFields& f, zss::InteractionState s) : fields(f), interaction(s), state(state_style(f, s)) {
    // Sampled once, so the values read from one InForce belong to the same moment of the
    // animation.
    if (f.animation) sample = f.animation->progress();
  }
  const std::vector<zss::Transition>& active() const { return fields.transitions.active; }

  std::optional<float> opacity() const {
    // A source that leaves the opacity unset passes to the next: a sample with only a border
    // colour does not hide an opacity of 0.5 from the hover style.
    if (sample && sample->opacity) return sample->opacity;
    if (auto v = zss::Transitions::current_number(active(), "opacity")) return v;
    if (state.opacity) return state.opacity;
    return fields.opacity;
  }
  std::optional<std::vector<Shadow>> box_shadow() const {
    if (sample && sample->box_shadow) return sample->box_shadow;
    if (auto v = zss::Transitions::current_box_shadow(active())) return v;
    if (state.box_shadow) return state.box_shadow;
    return fields.box_shadow;
  }
  std::optional<std::vector<Shadow>> glow() const {
    if (sample && sample->glow) return sample->glow;
    if (auto v = zss::Transitions::current_glow(active())) return v;
    if (state.glow) return state.glow;
    return fields.glow;
  }
  // Leaves out the own border colour, which reaches the overlay through Borders. An empty result
  // means that no sample, transition or state style sets one.
  std::optional<Color> animated_border_color() const {
    if (sample && sample->border_color) return sample->border_color;
    if (auto v = zss::Transitions::current_color(active(), "border-color")) return v;
    return state.border_color;
  }
  std::optional<Color> background_transition() const {
    return zss::Transitions::current_color(active(), "background-color");
  }
  Color background() const { return resolve_look(fields, interaction, {.fill = kTransparent}).fill; }
  std::optional<float> outline_width() const {
    if (auto v = zss::Transitions::current_number(active(), "outline-width")) return v;
    if (state.outline_width) return state.outline_width;
    return fields.outline_width;
  }
  Color outline_color() const {
    if (auto v = zss::Transitions::current_color(active(), "outline-color")) return *v;
    if (state.outline_color) return *state.outline_color;
    return fields.outline_color.value_or(kDefaultOutline);
  }
};

void push_outline(dl::DisplayList& list, const Rect& rect, const dl::CornerRadii& radii, const InForce& in_force) {
  // A width of 0.01 or less draws nothing, so an outline that shrinks to zero leaves no hairline
  // behind.
  if (const auto width = in_force.outline_width(); width && *width > 0.01f) {
    list.push_outline(rect, in_force.outline_color(), radii, *width,
                      in_force.fields.outline_offset.value_or(kDefaultOutlineOffset));
  }
}

// Draws one kind of shadow per call, in list order. paint_chrome calls it twice, with the outer
// shadows before the background and the inset ones after it.
void push_shadows(dl::DisplayList& list, const Rect& rect, const dl::CornerRadii& radii,
                  const std::optional<std::vector<Shadow>>& shadows, bool inset) {
  if (!shadows) return;
  for (const Shadow& s : *shadows) {
    if (s.inset == inset) list.push_box_shadow(rect, s.color, radii, s.offset_x, s.offset_y, s.blur, inset);
  }
}

// Joins the style's filter, the noise and the vignette, in that order, into one region, so
// paint_chrome has one effect to push and the overlay one to pop.
dl::LayerEffect filter_region(const std::optional<std::vector<effects::Effect>>& filter, const zss::StyleFields& f) {
  std::vector<dl::LayerEffect> chain = filter ? effects::Effect::post_process_chain(*filter) : std::vector<dl::LayerEffect>{};
  if (f.noise && *f.noise > 0) chain.push_back(effects::Effect::to_post_process({kNoiseKind, {*f.noise}}));
  if (f.vignette && *f.vignette > 0) {
    chain.push_back(effects::Effect::to_post_process({kVignetteKind, {*f.vignette, kVignetteSecond}}));
  }
  return effects::Effect::region_of_chain(std::move(chain));
}

Color faded(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

// Sides of exactly the same colour share one command.
void push_side_groups(dl::DisplayList& list, const Rect& rect, const dl::CornerRadii& radii, const Borders& borders,
                      float colour_alpha) {
  // Four slots are enough, since each side adds at most one group; only the first count of them
  // are in use. With left and right red and top blue, two groups are made and two commands pushed.
  std::array<dl::SideBorders, 4> groups{};
  std::size_t count = 0;
  for (std::size_t side = 0; side < 4; ++side) {
    const auto& border = borders.sides[side];
    if (!border) continue;
    auto* group = std::find_if(groups.begin(), groups.begin() + count,
                               [&](const dl::SideBorders& g) { return g.color == faded(border->color, colour_alpha); });
    if (group == groups.begin() + count) {
      *group = dl::SideBorders{.color = faded(border->color, colour_alpha)};
      ++count;
    }
    float* widths[] = {&group->left, &group->top, &group->right, &group->bottom};
    *widths[side] = border->width;
  }
  for (std::size_t i = 0; i < count; ++i) {
    list.push_drawable(dl::DrawCommand::RoundedRect{.rect = rect, .fill = kTransparent, .radii = radii,
                                                    .side_borders = groups[i]});
  }
}

}  // namespace

Borders resolve_borders(const zss::ComputedStyle& style, const zss::StyleFields& fields) {
  Borders out;
  if (fields.border_width && *fields.border_width > 0 && fields.border_color) {
    out.uniform = dl::Border{*fields.border_color, *fields.border_width};
  }
  for (std::size_t side = 0; side < 4; ++side) {
    // The width decides whether a side exists: a side with a colour alone is skipped.
    const auto width = style.number_or_px(kSideWidths[side]);
    if (!width) continue;
    // The side's own colour wins, then the shared border colour, then black. Own side colours come
    // from the style as sRGB and are converted to linear here.
    Color color = fields.border_color.value_or(kOpaqueBlack);
    if (const zss::StyleValue* value = style.get(kSideColors[side])) {
      if (const auto* c = value->get_if<zss::StyleValue::Color>()) color = srgb_to_linear(c->rgba);
    }
    out.sides[side] = SideBorder{*width, color};
  }
  // A missing side fails the test too, so with a uniform border of 2 and only a left side given,
  // both are kept.
  const bool repeats_uniform = out.uniform && std::all_of(out.sides.begin(), out.sides.end(), [&](const auto& s) {
                                 return s && s->width == out.uniform->width && s->color == out.uniform->color;
                               });
  if (repeats_uniform) out.sides = {};
  return out;
}

dl::CornerRadii resolve_radii(const zss::StyleFields& fields, float width, float height) {
  if (!fields.corner_radii) return {};
  const float smaller = std::min(width, height);
  // A percentage of 50 on a 40 by 20 box gives 50 * 20 / 100 = 10. When neither side is finite a
  // percentage has nothing to refer to and the corner is square; pixel radii are not affected.
  const auto corner = [&](const zss::StyleSize& size) {
    if (size.unit == zss::LengthUnit::Px) return size.value;
    return std::isfinite(smaller) ? size.value * smaller / 100.0f : 0.0f;
  };
  const auto& r = *fields.corner_radii;
  return {corner(r[0]), corner(r[1]), corner(r[2]), corner(r[3])};
}

const zss::VisualStyle& state_style(const zss::StyleFields& f, zss::InteractionState state) {
  const std::pair<bool, const std::shared_ptr<const zss::VisualStyle>*> order[] = {
      {state.pressed, &f.pressed_style},
      {state.selected, &f.selected_style},
      {state.focused, &f.focus_style},
      {state.hovered, &f.hover_style},
  };
  // A state that holds but has no style passes to the next: a box both pressed and hovered, with
  // only a hover style, shows the hover style.
  for (const auto& [holds, style] : order) {
    if (holds && *style) return **style;
  }
  return f.base_style ? *f.base_style : unset_style();
}

void paint_box(dl::DisplayList& list, const Rect& rect, const BoxLook& look) {
  if (const auto& s = look.shadow) list.push_box_shadow(rect, s->color, look.radii, s->dx, s->dy, s->blur, false);
  if (look.border) {
    list.push_rounded_rect_bordered(rect, look.fill, look.radii, *look.border);
  } else {
    list.push_rounded_rect(rect, look.fill, look.radii);
  }
}

ChromeScopes paint_chrome(dl::DisplayList& list, const Rect& rect, const zss::StyleFields& fields,
                          const Borders& borders, zss::InteractionState state, float colour_alpha) {
  const dl::CornerRadii radii = resolve_radii(fields, rect.width, rect.height);
  ChromeScopes scopes;
  if (is_plain(fields, borders)) {
    paint_box(list, rect, {.fill = faded(fields.background.value_or(kTransparent), colour_alpha), .radii = radii});
    scopes.plain = true;
    return scopes;
  }
  const InForce in_force(fields, state);
  // The transform is the outermost scope, so opacity, shadows, effects and the outline all move
  // with the box.
  if (const auto transform = zss::ElementAnimation::current_transform(fields, rect)) {
    list.push_transform(*transform);
    scopes.transform = true;
  }
  if (const auto opacity = in_force.opacity()) {
    list.push_opacity(*opacity);
    scopes.opacity = true;
  }
  const auto shadows = in_force.box_shadow();
  push_shadows(list, rect, radii, shadows, false);
  if (const auto glows = in_force.glow()) {
    for (const Shadow& g : *glows) list.push_glow(rect, g.color, radii, g.offset_x, g.offset_y, g.blur);
  }
  if (fields.backdrop_filter && !fields.backdrop_filter->empty() && fields.backdrop_filter->front().kind == kBlurKind) {
    list.push_effect({.kind = dl::LayerEffect::BACKDROP_BLUR, .a1 = fields.backdrop_filter->front().p[0]}, rect);
    scopes.backdrop = true;
  }
  // Opened after the outer shadows and glows, which therefore stay outside the filter; background,
  // content and borders fall inside it.
  const auto filter = zss::ElementAnimation::current_filter(fields, in_force.state);
  if ((filter && !filter->empty()) || fields.noise || fields.vignette) {
    list.push_effect(filter_region(filter, fields), rect);
    scopes.filter = true;
  }
  // A background colour from a running transition or the state style takes the place of the
  // gradient, which would otherwise hide the change.
  if (fields.background_gradient && !in_force.background_transition() && !in_force.state.background) {
    list.push_rect(rect, *fields.background_gradient, radii);
  } else {
    list.push_rounded_rect(rect, faded(in_force.background(), colour_alpha), radii);
  }
  if (fields.color_tint) list.push_rounded_rect(rect, *fields.color_tint, radii);
  push_shadows(list, rect, radii, shadows, true);
  return scopes;
}

void paint_chrome_overlay(dl::DisplayList& list, const Rect& rect, const zss::StyleFields& fields,
                          const Borders& borders, zss::InteractionState state, const ChromeScopes& scopes,
                          float colour_alpha) {
  // The plain path opened no scope and has nothing to draw over the content.
  if (scopes.plain) return;
  const dl::CornerRadii radii = resolve_radii(fields, rect.width, rect.height);
  const InForce in_force(fields, state);
  const auto animated_border = in_force.animated_border_color();
  if (borders.uniform || animated_border) {
    const Color color = animated_border ? *animated_border : borders.uniform->color;
    const float width = borders.uniform ? borders.uniform->width : 0;
    list.push_rounded_rect_bordered(rect, kTransparent, radii, {faded(color, colour_alpha), width});
  }
  if (borders.any_side()) push_side_groups(list, rect, radii, borders, colour_alpha);
  if (scopes.filter) list.pop_effect();
  if (scopes.backdrop) list.pop_effect();
  // Drawn after the effects are closed but before opacity is, so a filter does not alter the focus
  // ring, while the box's opacity and transform still apply to it.
  push_outline(list, rect, radii, in_force);
  if (scopes.opacity) list.pop_opacity();
  if (scopes.transform) list.pop_transform();
}

// Opens no scopes, so the box's own opacity and transform are not applied here.
void paint_outline(dl::DisplayList& list, const Rect& rect, const zss::StyleFields& fields, zss::InteractionState state) {
  push_outline(list, rect, resolve_radii(fields, rect.width, rect.height), InForce(fields, state));
}

}  // namespace qelt2::widgets
