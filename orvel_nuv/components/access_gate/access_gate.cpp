/*
 * Chooses between a tab's content and a fixed denial view, from the current tab number and the
 * signed-in user's permissions. Two switches map the same numbers, one to the needed permission
 * and one to the content, so a new tab has to be added to both. Both signals are read while
 * building, so inside a reactive subtree a change of tab or user builds the gate again.
 */
#include "orvel_nuv/components/access_gate/access_gate.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/api/auth_ctx.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::components::access_gate {

namespace {

namespace w = qelt2::widgets;
using w::containers::DecoratedBox;

w::WidgetPtr denial_view() {
  return w::share_widget(w::containers::Padding(
      40, w::containers::Column()
              .with_gap(8)
              .child(w::styled(w::visual::Icon("\ue897")).style("icon-size", qelt2::zss::StyleValue::Number{48}).class_("t-muted"))
              .child(w::styled(w::basic::Text("Недостаточно прав")).class_("t-h3"))
              .child(w::styled(w::basic::Text(
                                   "Запросите у администратора соответствующее право для просмотра этого раздела"))
                         .class_("t-muted"))));
}

const TabContent* tab_content(const AdminTabs& tabs, std::size_t tab) {
  switch (tab) {
    case 0: return &tabs.users;
    case 1: return &tabs.roles;
    case 2: return &tabs.journal;
    default: return nullptr;
  }
}

// Looks for exactly this permission: a right to manage does not imply the right to read. With
// nobody signed in the answer is no.
bool allowed(const std::optional<api::Session>& user, models::Permission needed) {
  return user && std::ranges::find(user->user.permissions, needed) != user->user.permissions.end();
}

}  // namespace

std::optional<models::Permission> tab_permission(std::size_t tab) {
  switch (tab) {
    case 0: return models::Permission::UsersRead;
    case 1: return models::Permission::RolesRead;
    case 2: return models::Permission::JournalRead;
    default: return std::nullopt;
  }
}

w::Styled<DecoratedBox> access_gate(const qelt2::signal::Signal<std::size_t>& tab, const AdminTabs& tabs) {
  const std::size_t shown = tab.get();
  const std::optional<models::Permission> needed = tab_permission(shown);
  const TabContent* content = tab_content(tabs, shown);
  // The order matters: `needed` and `content` are tested before they are dereferenced, and an
  // empty content function counts as closed. Tab 3, for example, has neither permission nor
  // content, so it gets the denial view without the user being looked up.
  const bool open = needed && content && *content && allowed(qelt2::use_context<api::AuthCtx>().current_user.get(), *needed);
  // The content function is called only when the gate is open, so a denied tab's widgets are never
  // created.
  return w::styled(DecoratedBox().child(open ? (*content)() : denial_view())).class_("grow");
}

w::Styled<DecoratedBox> admin_tab_chip(std::string label, const qelt2::signal::Signal<std::size_t>& tab,
                                       std::size_t value) {
  // Reading the signal here ties the chip to it, so each chip restyles itself when another tab is
  // chosen.
  const bool active = tab.get() == value;
  auto text = w::styled(w::basic::Text(std::move(label))).class_(active ? "t-strong" : "t-muted");
  return w::styled(DecoratedBox().child(w::containers::Padding(0, std::move(text)).with_left(16).with_right(16).with_top(10).with_bottom(10)))
      .class_(active ? "tab-active" : "tab-inactive");
}

}  // namespace orvel_nuv::components::access_gate
