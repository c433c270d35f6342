#pragma once

// The small widget shapes the dashboard's blocks repeat.

#include <string>
#include <string_view>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"
#include "qelt2/zss/value.h"

namespace orvel_nuv::pages::dashboard {

inline qelt2::zss::StyleValue px(float value) {
  return qelt2::zss::StyleValue::Length{value, qelt2::zss::LengthUnit::Px};
}

inline qelt2::widgets::Styled<qelt2::widgets::basic::Text> classed_text(std::string text, std::string_view cls) {
  return qelt2::widgets::styled(qelt2::widgets::basic::Text(std::move(text))).class_(cls);
}

// A glyph at its inline size; the class gives its colour, when there is one.
inline qelt2::widgets::Styled<qelt2::widgets::visual::Icon> sized_icon(std::string_view glyph, float size,
                                                                         std::string_view cls = {}) {
  auto icon = qelt2::widgets::styled(qelt2::widgets::visual::Icon(std::string(glyph))).style("icon-size", px(size));
  if (!cls.empty()) return std::move(icon).class_(cls);
  return icon;
}

// A box that takes the rest of its parent's main axis.
template <class W>
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> grow_box(W child) {
  return qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox(std::move(child))).class_("grow");
}

}  // namespace orvel_nuv::pages::dashboard
