#include "orvel_nuv/components/header/header_button.h"

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::components::header {

namespace widgets = qelt2::widgets;

widgets::scroll::GestureDetector header_button(std::string_view box_class, std::string name, widgets::WidgetPtr content) {
  widgets::containers::Padding padding = widgets::containers::Padding(0, std::move(content)).left(8).right(8).top(4).bottom(4);
  return widgets::scroll::GestureDetector(
             widgets::styled(widgets::containers::DecoratedBox().child(std::move(padding))).class_(box_class))
      .accessible_name(std::move(name));
}

}  // namespace orvel_nuv::components::header
