/*
 * Collects from a ComputedStyle the values the effect step needs, on the first request, and keeps
 * them in the style's own effect_inputs_ pointer for later requests.
 */
#include "qelt2/zss/effect_inputs.h"

#include "qelt2/zss/computed_style.h"

namespace qelt2::zss {

namespace {

EffectInputs read(const ComputedStyle& style) {
  EffectInputs inputs;
  inputs.visual = VisualStyle::from_computed(style);
  inputs.transition_specs = Transitions::from_style(style).specs;
  if (const auto text = style.keyword("filter")) {
    auto effects = effects::parse_effects(*text);
    if (!effects.empty()) inputs.filter = std::move(effects);
  }
  inputs.box_shadow = style.box_shadow();
  if (const auto text = style.keyword("glow")) inputs.glow = Shadow::parse_list(*text);
  return inputs;
}

}  // namespace

std::shared_ptr<const EffectInputs> EffectInputs::of(const ComputedStyle& style) {
  if (!style.effect_inputs_) style.effect_inputs_ = std::make_shared<const EffectInputs>(read(style));
  return style.effect_inputs_;
}

std::shared_ptr<const VisualStyle> EffectInputs::visual_of(const ComputedStyle& style) {
  auto inputs = of(style);
  // The address is taken before inputs is moved. The returned pointer refers to the member but
  // owns the whole EffectInputs, which keeps the member alive.
  const VisualStyle* visual = &inputs->visual;
  return {std::move(inputs), visual};
}

}  // namespace qelt2::zss
