#pragma once

// The small pieces every tab of the settings page is made of.

#include <memory>
#include <string>
#include <string_view>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::settings {

using ClassedText = qelt2::widgets::Styled<qelt2::widgets::basic::Text>;
using Card = qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox>;

using i18n::translated;
ClassedText text_with_class(std::string text, std::string_view class_name);
// A text at a font size of its own.
ClassedText sized_text(std::string text, std::string_view class_name, float font_size);
// The child in a box of the class.
template <class W>
Card boxed(W child, std::string_view class_name) {
  return qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox(std::move(child))).class_(class_name);
}
// The same for a widget built already, as a tab's entry gives it.
Card boxed(std::unique_ptr<qelt2::widget::Widget> child, std::string_view class_name);
template <class W>
Card card(W child) {
  return boxed(std::move(child), "content-card");
}
// An empty box that takes the free room of its row.
Card grow();
// An icon at 20 px beside a section title.
qelt2::widgets::containers::Row section_title(std::string_view glyph, std::string_view key, i18n::Language lang);
// The row of a setting: its label taking the room, its input at the right.
template <class W>
qelt2::widgets::containers::Row labelled_input(std::string label, std::string_view label_class, float font_size,
                                               W input) {
  return qelt2::widgets::containers::Row(boxed(sized_text(std::move(label), label_class, font_size), "grow"),
                                         std::move(input))
      .with_gap(12)
      .with_cross_align(qelt2::widgets::containers::CrossAlign::Center);
}

}  // namespace orvel_nuv::pages::settings
