#pragma once

// The small pieces the administration tabs are made of.

#include <string>
#include <string_view>
#include <utility>

#include "orvel_nuv/components/header/style_values.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::admin {

qelt2::widgets::Styled<qelt2::widgets::basic::Text> classed_text(std::string text, std::string_view cls);
// A text with no class.
qelt2::widgets::basic::Text plain_text(std::string text);
qelt2::widgets::Styled<qelt2::widgets::visual::Icon> sized_icon(std::string_view glyph, float size,
                                                                std::string_view cls = {});
// An empty box that takes the free room of a row.
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> spacer();
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> grow_around(qelt2::widgets::WidgetPtr child);
// The tab's list: it takes the free room and scrolls when longer.
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> scrolled_list(
    qelt2::widgets::containers::Reactive list);
// A row of children centred on the cross axis.
qelt2::widgets::containers::Row centred_row(float gap);
// The container with one more child, for containers built in a loop (a container assigned the
// result of its own `child` would be moved into itself).
template <class C, class W>
C with_child(C container, W child) {
  return C(std::move(container).child(std::move(child)));
}

// A flat button of an icon and a label.
qelt2::widgets::WidgetPtr text_button(std::string_view glyph, std::string label, qelt2::widgets::Callback<> on_click);

}  // namespace orvel_nuv::pages::admin
