#pragma once

// Inline declaration values of the frame's widgets.

#include "qelt2/zss/value.h"

namespace orvel_nuv::components::header {

inline qelt2::zss::StyleValue px(float value) {
  return qelt2::zss::StyleValue::Length{value, qelt2::zss::LengthUnit::Px};
}
inline qelt2::zss::StyleValue number(float value) { return qelt2::zss::StyleValue::Number{value}; }

}  // namespace orvel_nuv::components::header
