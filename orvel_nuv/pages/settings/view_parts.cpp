#include "orvel_nuv/pages/settings/view_parts.h"

#include "orvel_nuv/i18n/translate.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::settings {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;


ClassedText text_with_class(std::string text, std::string_view class_name) {
  auto styled = w::styled(w::basic::Text(std::move(text)));
  if (class_name.empty()) return styled;
  return std::move(styled).class_(class_name);
}

ClassedText sized_text(std::string text, std::string_view class_name, float font_size) {
  return text_with_class(std::move(text), class_name).style("font-size", StyleValue::Length{font_size});
}

Card boxed(std::unique_ptr<qelt2::widget::Widget> child, std::string_view class_name) {
  return w::styled(w::containers::DecoratedBox().child(w::WidgetPtr(std::move(child)))).class_(class_name);
}

Card grow() { return w::styled(w::containers::DecoratedBox()).class_("grow"); }

w::containers::Row section_title(std::string_view glyph, std::string_view key, i18n::Language lang) {
  return w::containers::Row(w::styled(w::visual::Icon(std::string(glyph))).style("icon-size", StyleValue::Number{20}),
                            text_with_class(translated(key, lang), "section-title"))
      .with_gap(12)
      .with_cross_align(w::containers::CrossAlign::Center);
}

}  // namespace orvel_nuv::pages::settings
