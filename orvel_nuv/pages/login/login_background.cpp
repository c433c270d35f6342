/*
 * Builds the login layer: a card centred in a scrolling background. The contexts and a form filled
 * from the settings are bundled into one LoginLayer, which the card's builder reads each time it
 * is redrawn.
 */
#include "orvel_nuv/pages/login/login_background.h"

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/pages/login/login_card.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::login {

namespace w = qelt2::widgets;

qelt2::widgets::WidgetPtr login_background() {
  auto app = qelt2::use_context<context::AppCtx>();
  auto auth = qelt2::use_context<api::AuthCtx>();
  // The form is made once, outside the Reactive, so a redrawn card gets the same form and not a
  // freshly prefilled one. The settings are read under their lock.
  LoginForm form = app.settings->with_lock([](const config::Settings& settings) { return prefilled_login_form(settings); });
  // Has to follow the line above, because app is moved from here and its settings pointer is
  // needed there.
  LoginLayer layer{std::move(auth), std::move(app), std::move(form)};
  // The closure keeps its own copy of the layer, since it is called again after this function has
  // returned.
  auto card = w::containers::Reactive::of([layer] { return login_card(layer); });
  // The card stands in the middle of a window high enough for it; in a lower one the layer scrolls,
  // keeping a margin at either end.
  auto centred = w::styled(w::containers::Column(std::move(card))
                               .with_expand(true)
                               .with_main_align(w::containers::MainAlign::Center))
                     .style("min-height", qelt2::zss::StyleValue::Length{100, qelt2::zss::LengthUnit::Percent})
                     .style("padding-top", qelt2::zss::StyleValue::Length{24})
                     .style("padding-bottom", qelt2::zss::StyleValue::Length{24});
  return w::share_widget(w::styled(w::containers::DecoratedBox(w::scroll::ScrollView(std::move(centred)))).class_("login-bg"));
}

}  // namespace orvel_nuv::pages::login
