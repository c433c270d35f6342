#pragma once

// The small styled pieces the scheduler window is built of.

#include <string>
#include <string_view>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::components::scheduler_looks {

using qelt2::widgets::containers::Column;
using qelt2::widgets::containers::CrossAlign;
using qelt2::widgets::containers::Row;
using Box = qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox>;

template <class W>
Box boxed(W child, std::string_view classes) {
  return qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox(std::move(child))).class_(classes);
}
inline Box empty_box(std::string_view classes) {
  return qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox()).class_(classes);
}

qelt2::widgets::Styled<qelt2::widgets::basic::Text> text(std::string content, std::string_view classes);
// A text with an inline font size.
qelt2::widgets::Styled<qelt2::widgets::basic::Text> small_text(std::string content, std::string_view classes,
                                                               float font_size);
qelt2::widgets::Styled<qelt2::widgets::visual::Icon> icon(std::string_view glyph, std::string_view classes, float size);

// A button with an icon; its classes sit on a styled wrapper, which keeps them however the row
// that holds it is mounted.
qelt2::widgets::Styled<qelt2::widgets::input::Button> button(std::string label, std::string_view glyph,
                                                             std::string_view classes,
                                                             qelt2::widgets::Callback<> on_click);
// A plain text button.
qelt2::widgets::Styled<qelt2::widgets::input::Button> text_button(std::string label,
                                                                  qelt2::widgets::Callback<> on_click);

// A row of children 8 apart, centred across.
inline Row centred_row() { return Row().with_gap(8).with_cross_align(CrossAlign::Center); }

}  // namespace orvel_nuv::components::scheduler_looks
