/*
 * Wraps text, icon and button widgets in a styled shell that carries their classes, so callers
 * hand over only content, classes and sizes.
 */
#include "orvel_nuv/components/scheduler_looks/parts.h"

namespace orvel_nuv::components::scheduler_looks {

namespace w = qelt2::widgets;

w::Styled<w::basic::Text> text(std::string content, std::string_view classes) {
  return w::styled(w::basic::Text(std::move(content))).class_(classes);
}

w::Styled<w::basic::Text> small_text(std::string content, std::string_view classes, float font_size) {
  // Builds on text() and adds the size as an inline property beside the classes.
  return text(std::move(content), classes).style("font-size", qelt2::zss::StyleValue::Number{font_size});
}

w::Styled<w::visual::Icon> icon(std::string_view glyph, std::string_view classes, float size) {
  // The glyph is copied into a string, so the widget does not depend on the caller's view.
  return w::styled(w::visual::Icon(std::string(glyph)))
      .style("icon-size", qelt2::zss::StyleValue::Number{size})
      .class_(classes);
}

w::Styled<w::input::Button> button(std::string label, std::string_view glyph, std::string_view classes,
                                   w::Callback<> on_click) {
  return w::styled(w::input::Button(std::move(label)).with_icon(std::string(glyph)).with_on_click(std::move(on_click)))
      .class_(classes);
}

w::Styled<w::input::Button> text_button(std::string label, w::Callback<> on_click) {
  // The class is fixed here and no icon is set, unlike in button().
  return w::styled(w::input::Button(std::move(label)).with_on_click(std::move(on_click))).class_("text");
}

}  // namespace orvel_nuv::components::scheduler_looks
