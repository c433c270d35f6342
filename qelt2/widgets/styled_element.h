#pragma once

#include <cstdint>

#include "qelt2/widget/element_base.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/paint_state.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::widgets {

// An element that keeps the node's style fields: every restyle resets them, fills them from
// the computed style (then raises `restyle_bits`) and takes the state styles and effects.
// Widgets read their look from `fields()` and add their own properties in `read_style`.
class StyledElementBase : public widget::ElementBase {
 public:
  explicit StyledElementBase(std::uint32_t restyle_bits = widget::DIRTY_LAYOUT | widget::DIRTY_PAINT)
      : restyle_bits_(restyle_bits) {}

  void reset_style() override { fields_.reset(); }
  void apply_style(const zss::ComputedStyle& style) override {
    zss::apply_zss_fields(fields_, style);
    read_style(style);
    mark_dirty(restyle_bits_);
  }
  void apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) override {
    zss::apply_effect_fields(fields_, style, states.hover, states.pressed, states.focus, states.selected);
  }

  // "min-width", "max-width", "min-height" and "max-height" of the style.
  widget::tree::layout::SizeLimits size_limits(float available_width, float available_height) const override {
    return size_limits_of(fields_, available_width, available_height);
  }

  const zss::StyleFields& fields() const { return fields_; }

 protected:
  // The widget's own reading of the computed style, after the fields are filled.
  virtual void read_style(const zss::ComputedStyle& /*style*/) {}
  zss::StyleFields& mutable_fields() { return fields_; }

 private:
  zss::StyleFields fields_;
  std::uint32_t restyle_bits_;
};

}  // namespace qelt2::widgets
