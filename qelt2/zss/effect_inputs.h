#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "qelt2/core/shadow.h"
#include "qelt2/effects/effect.h"
#include "qelt2/zss/transitions.h"
#include "qelt2/zss/visual_style.h"

namespace qelt2::zss {

class ComputedStyle;

// What the effect step reads of one computed style, read once and shared by every copy of the
// style: restyling many nodes with the same style reads it once.
struct EffectInputs {
  VisualStyle visual;
  std::vector<TransitionSpec> transition_specs;
  std::optional<std::vector<effects::Effect>> filter;  // unset when the text yields no effect
  std::optional<std::vector<Shadow>> box_shadow;
  std::optional<std::vector<Shadow>> glow;

  static std::shared_ptr<const EffectInputs> of(const ComputedStyle& style);
  // The visual snapshot, sharing the inputs' lifetime.
  static std::shared_ptr<const VisualStyle> visual_of(const ComputedStyle& style);
};

}  // namespace qelt2::zss
