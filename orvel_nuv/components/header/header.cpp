#include "orvel_nuv/components/header/header.h"

#include "qelt2/widgets/containers/decorated_box.h"

namespace orvel_nuv::components::header {

qelt2::widgets::WidgetPtr app_header() { return qelt2::widgets::share_widget(qelt2::widgets::containers::DecoratedBox()); }

}  // namespace orvel_nuv::components::header
