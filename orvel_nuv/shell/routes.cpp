#include "orvel_nuv/shell/routes.h"

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::shell {

namespace w = qelt2::widgets;

std::unique_ptr<qelt2::widget::Widget> empty_page() {
  return std::make_unique<w::Styled<w::containers::DecoratedBox>>(
      w::styled(w::containers::DecoratedBox()).class_("grow"));
}

// The readings page itself is not built yet.
std::unique_ptr<qelt2::widget::Widget> readings_route_view() { return empty_page(); }

std::vector<w::routing::Route> page_routes() {
  return {
      {"dashboard", empty_page}, {"devices", empty_page},   {"facilities", empty_page},
      {"readings", readings_route_view}, {"schedules", empty_page}, {"settings", empty_page},
      {"admin", empty_page},
  };
}

}  // namespace orvel_nuv::shell
