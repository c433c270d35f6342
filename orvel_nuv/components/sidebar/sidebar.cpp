#include "orvel_nuv/components/sidebar/sidebar.h"

#include "qelt2/widgets/containers/decorated_box.h"

namespace orvel_nuv::components::sidebar {

qelt2::widgets::WidgetPtr app_sidebar() { return qelt2::widgets::share_widget(qelt2::widgets::containers::DecoratedBox()); }

}  // namespace orvel_nuv::components::sidebar
