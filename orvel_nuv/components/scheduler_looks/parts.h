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

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Row;
using Box = w::Styled<w::containers::DecoratedBox>;

template <class W>
Box boxed(W child, std::string_view classes) {
  return w::styled(w::containers::DecoratedBox(std::move(child))).class_(classes);
}
inline Box empty_box(std::string_view classes) { return w::styled(w::containers::DecoratedBox()).class_(classes); }

w::Styled<w::basic::Text> text(std::string content, std::string_view classes);
// A text with an inline font size.
w::Styled<w::basic::Text> small_text(std::string content, std::string_view classes, float font_size);
w::Styled<w::visual::Icon> icon(std::string_view glyph, std::string_view classes, float size);

// A button with an icon; its classes sit on a styled wrapper, which keeps them however the row
// that holds it is mounted.
w::Styled<w::input::Button> button(std::string label, std::string_view glyph, std::string_view classes,
                                   w::Callback<> on_click);
// A plain text button.
w::Styled<w::input::Button> text_button(std::string label, w::Callback<> on_click);

// A row of children 8 apart, centred across.
inline Row centred_row() { return Row().with_gap(8).with_cross_align(CrossAlign::Center); }

}  // namespace orvel_nuv::components::scheduler_looks
