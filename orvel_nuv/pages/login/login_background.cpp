#include "orvel_nuv/pages/login/login_background.h"

#include "qelt2/widgets/containers/decorated_box.h"

namespace orvel_nuv::pages::login {

qelt2::widgets::WidgetPtr login_background() { return qelt2::widgets::share_widget(qelt2::widgets::containers::DecoratedBox()); }

}  // namespace orvel_nuv::pages::login
