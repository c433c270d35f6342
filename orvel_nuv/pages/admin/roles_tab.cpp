/*
 * Lists the server's roles as cards, filled by one request that is sent when the tab is built.
 * roles_tab creates the signals and gives copies of them to the request's callback, which writes
 * them, and to a reactive list, which reads them and is rebuilt when one changes. The sign-in
 * context has to be in place before roles_tab runs, because its client sends the request.
 */
#include "orvel_nuv/pages/admin/roles_tab.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "orvel_nuv/api/admin_calls.h"
#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/models/role.h"
#include "orvel_nuv/pages/admin/admin_widgets.h"
#include "qelt2/context_provider.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::pages::admin {

namespace w = qelt2::widgets;

namespace {

template <class T>
using Signal = qelt2::signal::Signal<T>;
using w::containers::Column;

// Captured by value in both lambdas of roles_tab. The copies are handles to the same signals, so a
// set in the callback reaches the list.
struct RolesTab {
  Signal<bool> loading;
  Signal<std::vector<models::Role>> roles;
  Signal<std::string> error;
};

// Loading ends in either outcome. After a failure the roles keep their empty start value, so the
// error line stands alone.
void on_roles_loaded(const RolesTab& tab, api::ApiResult<std::vector<models::Role>> roles) {
  tab.loading.set(false);
  if (roles) tab.roles.set(std::move(*roles));
  else tab.error.set("roles: " + roles.error().to_string());
}

w::containers::Row permission_row(models::Permission permission) {
  return centred_row(6)
      .child(sized_icon("\uE5CA", 14, "t-success"))
      .child(classed_text(std::string(models::as_str(permission)), "t-monospace"))
      .child(classed_text(fmt::format("— {}", models::label(permission)), "t-muted"));
}

w::WidgetPtr role_card(const models::Role& role) {
  auto system_mark = w::containers::Row();
  if (role.is_system) {
    system_mark = with_child(std::move(system_mark), w::styled(w::containers::DecoratedBox(
        w::containers::Padding(0, classed_text("system", "t-muted")).with_left(8).with_right(8).with_top(2).with_bottom(2))).class_("chip-system"));
  }
  auto header = centred_row(8)
                    .child(sized_icon("\uEA67", 20, "t-active-icon"))
                    .child(classed_text(role.name, "t-strong"))
                    .child(std::move(system_mark))
                    .child(spacer())
                    .child(classed_text(fmt::format("{} permissions", role.permissions.size()), "t-muted"));
  // A missing and an empty description are treated alike: neither leaves a blank line above the
  // permissions.
  auto details = Column().with_gap(2);
  if (role.description && !role.description->empty())
    details = with_child(std::move(details), classed_text(*role.description, "t-muted"));
  for (const models::Permission p : role.permissions) details = with_child(std::move(details), permission_row(p));
  auto body = Column().with_gap(6).child(std::move(header)).child(std::move(details));
  return w::share_widget(w::styled(w::containers::DecoratedBox(w::containers::Padding(12, std::move(body)))).class_("card"));
}

Column roles_list_view(const RolesTab& tab) {
  // The three signals are read before any branch, so the list depends on all of them whichever
  // state it draws.
  const bool loading = tab.loading.get();
  const std::string error = tab.error.get();
  const std::vector<models::Role> roles = tab.roles.get();
  auto list = Column().with_gap(8);
  if (loading) list = with_child(std::move(list), classed_text("Загрузка...", "t-muted"));
  if (!error.empty()) list = with_child(std::move(list), classed_text(error, "t-error"));
  // An empty list alone does not mean there are no roles: it is also empty before the answer and
  // after a failure. With loading true, no error and no roles, only the loading line appears.
  if (!loading && error.empty() && roles.empty()) list = with_child(std::move(list), classed_text("Нет ролей", "t-muted"));
  for (const models::Role& role : roles) list = with_child(std::move(list), role_card(role));
  return list;
}

}  // namespace

w::WidgetPtr roles_tab() {
  const auto auth = qelt2::use_context<api::AuthCtx>();
  // Loading starts as true, so the first build shows the loading line and not the one for an empty
  // list.
  const RolesTab tab{Signal<bool>(true), Signal<std::vector<models::Role>>({}), Signal<std::string>("")};
  api::load_roles_task(auth.api,
                       [tab](api::ApiResult<std::vector<models::Role>> roles) { on_roles_loaded(tab, std::move(roles)); });
  auto header = centred_row(8)
                    .child(classed_text("Роли", "t-h3"))
                    .child(spacer())
                    .child(classed_text("CRUD ролей — через nuv_shell", "t-muted"));
  auto list = w::containers::Reactive::of([tab] { return roles_list_view(tab); });
  return w::share_widget(Column().with_gap(12).child(std::move(header)).child(scrolled_list(std::move(list))));
}

}  // namespace orvel_nuv::pages::admin
