/*
 * Shows the server's users as cards and lets a user with the UsersManage permission open a role
 * menu under each one. users_tab creates the signals, and reload_users is given them for both the
 * first load and the refresh button. The reactive list reads them through users_list_view, which
 * builds one user_row per user. Whether a menu is open is kept by the row and not by the tab, so a
 * rebuilt list starts with every menu closed.
 */
#include "orvel_nuv/pages/admin/users_tab.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/pages/admin/admin_actions.h"
#include "orvel_nuv/pages/admin/admin_widgets.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::pages::admin {

namespace w = qelt2::widgets;
using qelt2::signal::Signal;

namespace {

using w::containers::Column;

// False when nobody is signed in. The untracked read means a change of the current user does not
// by itself rebuild the list.
bool may_manage(const api::AuthCtx& auth) {
  const std::optional<api::Session> user = auth.current_user.get_untracked();
  return user && std::ranges::find(user->user.permissions, models::Permission::UsersManage) !=
                     user->user.permissions.end();
}

// The id and the roles are moved into the closure, because it runs again on each toggle, long
// after user_row has returned.
w::containers::Reactive role_picker(const api::AuthCtx& auth, const UsersTab& tab, const Signal<bool>& open,
                                    std::string user_id, std::vector<models::Role> roles) {
  // Closed, it holds nothing: an empty column would still take its 40 px.
  return w::containers::Reactive::of([api = auth.api, tab, open, user_id = std::move(user_id),
                                      roles = std::move(roles)] {
    std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
    // This read ties the picker to its own flag, so a toggle rebuilds this picker alone and leaves
    // the list as it is.
    if (!open.get()) return out;
    auto options = Column().with_gap(2);
    for (w::WidgetPtr& item : user_role_dropdown_items(api, tab, open, user_id, roles))
      options = with_child(std::move(options), std::move(item));
    out.push_back(std::make_unique<Column>(std::move(options)));
    return out;
  });
}

w::WidgetPtr user_row(const api::AuthCtx& auth, const UsersTab& tab, const models::UserSummary& user,
                      const std::vector<models::Role>& roles, bool manage) {
  // One flag per row, shared by the button that toggles it and the picker that reads it.
  const Signal<bool> open(false);
  // A user without a display name shows the username on both lines; one without a role gets a
  // dash.
  auto names = Column()
                   .with_gap(2)
                   .child(classed_text(user.username, "t-strong"))
                   .child(classed_text(user.display_name.value_or(user.username), "t-muted"));
  auto line = centred_row(12)
                  .child(sized_icon("\uE7FD", 24, "t-muted"))
                  .child(grow_around(w::share_widget(std::move(names))))
                  .child(classed_text(fmt::format("Роль: {}", user.role_name.value_or("\u2014")), "t-default"));
  auto body = Column().with_gap(6);
  if (manage) {
    line = with_child(std::move(line), 
        text_button("\uEA67", "Назначить роль", w::Callback<>(components::callbacks::toggle_flag(open))));
    body = with_child(std::move(body), std::move(line)).child(
        role_picker(auth, tab, open, user.id, roles));
  } else {
    body = with_child(std::move(body), std::move(line));
  }
  return w::share_widget(w::styled(w::containers::DecoratedBox(w::containers::Padding(12, std::move(body)))).class_("card"));
}

Column users_list_view(const api::AuthCtx& auth, const UsersTab& tab) {
  // Roles are read here too, so rows built before the roles arrived are built again with them.
  const bool loading = tab.busy.get();
  const std::string error = tab.error.get();
  const std::vector<models::UserSummary> users = tab.users.get();
  const std::vector<models::Role> roles = tab.roles.get();
  auto list = Column().with_gap(8);
  // At most one of these lines appears, loading first, then the error. The loop below runs
  // regardless, so users still held from an earlier load stay listed under it.
  if (loading) list = with_child(std::move(list), classed_text("Загрузка...", "t-muted"));
  else if (!error.empty()) list = with_child(std::move(list), classed_text(error, "t-error"));
  else if (users.empty()) list = with_child(std::move(list), classed_text("Нет пользователей", "t-muted"));
  // Worked out once per rebuild, as the answer is the same for every row.
  const bool manage = may_manage(auth);
  for (const models::UserSummary& user : users) list = with_child(std::move(list), user_row(auth, tab, user, roles, manage));
  return list;
}

}  // namespace

w::WidgetPtr users_tab() {
  const auto auth = qelt2::use_context<api::AuthCtx>();
  const UsersTab tab{.busy = Signal<bool>(true),
                     .users = Signal<std::vector<models::UserSummary>>({}),
                     .roles = Signal<std::vector<models::Role>>({}),
                     .error = Signal<std::string>("")};
  reload_users(auth.api, tab);
  auto header =
      centred_row(8)
          .child(classed_text("Пользователи", "t-h3"))
          .child(spacer())
          .child(text_button("\uE863", "Обновить", w::Callback<>([api = auth.api, tab] { reload_users(api, tab); })));
  auto list = w::containers::Reactive::of([auth, tab] { return users_list_view(auth, tab); });
  return w::share_widget(Column().with_gap(12).child(std::move(header)).child(scrolled_list(std::move(list))));
}

}  // namespace orvel_nuv::pages::admin
