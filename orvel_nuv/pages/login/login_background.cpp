#include "orvel_nuv/pages/login/login_background.h"

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/pages/login/login_card.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::login {

qelt2::widgets::WidgetPtr login_background() {
  auto app = qelt2::use_context<context::AppCtx>();
  auto auth = qelt2::use_context<api::AuthCtx>();
  LoginForm form = app.settings->with_lock([](const config::Settings& settings) { return prefilled_login_form(settings); });
  LoginLayer layer{std::move(auth), std::move(app), std::move(form)};
  auto card = qelt2::widgets::containers::Reactive::of([layer] { return login_card(layer); });
  return qelt2::widgets::share_widget(
      qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox(std::move(card))).class_("login-bg"));
}

}  // namespace orvel_nuv::pages::login
