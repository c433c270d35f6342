/*
 * Assembles the tabs' common pieces from library widgets, giving them their look through class
 * names. Boxes of class "grow" take the free room, both as a spacer and around a list.
 */
#include "orvel_nuv/pages/admin/admin_widgets.h"

#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/scroll/scroll_view.h"

namespace orvel_nuv::pages::admin {

namespace w = qelt2::widgets;

using components::header::px;

w::Styled<w::basic::Text> classed_text(std::string text, std::string_view cls) {
  return w::styled(w::basic::Text(std::move(text))).class_(std::string(cls));
}

w::basic::Text plain_text(std::string text) { return w::basic::Text(std::move(text)); }

w::Styled<w::visual::Icon> sized_icon(std::string_view glyph, float size, std::string_view cls) {
  auto icon = w::styled(w::visual::Icon(std::string(glyph))).style("icon-size", px(size));
  // `class_` is skipped for an empty name, the default, so the icon in `text_button` gets no class
  // of its own.
  if (cls.empty()) return icon;
  return std::move(icon).class_(std::string(cls));
}

w::Styled<w::containers::DecoratedBox> spacer() { return w::styled(w::containers::DecoratedBox()).class_("grow"); }

w::Styled<w::containers::DecoratedBox> grow_around(w::WidgetPtr child) {
  return w::styled(w::containers::DecoratedBox().child(std::move(child))).class_("grow");
}

w::Styled<w::containers::DecoratedBox> scrolled_list(w::containers::Reactive list) {
  // The scroll view goes inside the growing box, so the box sets the visible room and the list
  // moves within it.
  return grow_around(w::share_widget(w::scroll::ScrollView(std::move(list))));
}

w::containers::Row centred_row(float gap) {
  return w::containers::Row().with_gap(gap).with_cross_align(w::containers::CrossAlign::Center);
}

w::WidgetPtr text_button(std::string_view glyph, std::string label, w::Callback<> on_click) {
  auto content = centred_row(6).child(sized_icon(glyph, 16)).child(plain_text(std::move(label)));
  // Starts from 0 on all sides and then sets each, adding 24 to the content's width and 12 to its
  // height.
  auto padded = w::containers::Padding(0, std::move(content)).with_left(12).with_right(12).with_top(6).with_bottom(6);
  return w::share_widget(
      w::scroll::GestureDetector(w::styled(w::containers::DecoratedBox(std::move(padded))).class_("btn-text"))
          .with_on_click(std::move(on_click)));
}

}  // namespace orvel_nuv::pages::admin
