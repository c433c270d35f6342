/*
 * Wraps a button's content in padding, a styled box and a click area, so the header's buttons get
 * equal spacing and differ by class and content.
 */
#include "orvel_nuv/components/header/header_button.h"

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::components::header {

namespace widgets = qelt2::widgets;

widgets::scroll::GestureDetector header_button(std::string_view box_class, std::string name, widgets::WidgetPtr content) {
  // Starts from 0 and then sets the four sides, as the horizontal and vertical values differ.
  widgets::containers::Padding padding = widgets::containers::Padding(0, std::move(content)).with_left(8).with_right(8).with_top(4).with_bottom(4);
  return widgets::scroll::GestureDetector(
             widgets::styled(widgets::containers::DecoratedBox().child(std::move(padding))).class_(box_class))
      .with_accessible_name(std::move(name));
}

}  // namespace orvel_nuv::components::header
