/*
 * Builds the pane for the selected server from a copy of its saved entry. The header and accounts
 * need only the settings, so they appear for any saved server. The version, polling, rebuild and
 * driver cards use data or calls of the one client, so they appear only when the entry's address
 * is the active server's. Buttons capture copies of what they need and pass the work on to the
 * server actions, the header's account switch or the delete question.
 */
#include "orvel_nuv/pages/settings/server_pane.h"

#include <optional>
#include <string>
#include <utility>

#include "orvel_nuv/components/header/account_menu.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/pages/settings/driver_card.h"
#include "orvel_nuv/pages/settings/poll_settings.h"
#include "orvel_nuv/pages/settings/server_actions.h"
#include "orvel_nuv/pages/settings/server_delete_confirmation.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/scroll/grid.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::settings {

namespace {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Padding;
using w::containers::Reactive;
using w::containers::Row;

// A driver card narrower than this has no room for a name word beside its switch, nor for its
// widest chip: the grid then shows fewer cards a row.
constexpr float LEAST_DRIVER_CARD_WIDTH = 200;

// The selected server as the configuration holds it, and whether the client uses its address.
struct ShownServer {
  // A copy, so the pane can be built after the settings lock is released.
  config::SavedServer server;
  bool connected = false;
};

// Gives nothing for an index past the end, which happens with an empty list or after the last
// entry was deleted.
std::optional<ShownServer> shown_server(const config::Settings& s, std::size_t index) {
  if (index >= s.servers.size()) return std::nullopt;
  std::string active_url;
  for (const config::SavedServer& saved : s.servers)
    if (saved.id == s.active_server_id) {
      active_url = saved.url;
      break;
    }
  // Compares addresses, not ids: if two entries are saved with the same URL and one is active,
  // both count as connected.
  return ShownServer{s.servers[index], s.servers[index].url == active_url};
}

w::Styled<w::input::ToolButton> delete_button(w::Callback<> on_click) {
  return w::styled(w::input::ToolButton("\uE872", 32).with_on_click(std::move(on_click))).class_("t-error");
}

Row pane_header(const ServersTab& tab, const config::SavedServer& server) {
  // The delete button captures just the id and opens the question; the server is looked up again
  // when the question is built.
  return Row(text_with_class(server.name, "page-title"), sized_text(server.url, "t-muted", 13),
             delete_button(w::Callback<>([tab, id = server.id] { ask_delete_server(tab, id); })))
      .with_gap(16)
      .with_cross_align(CrossAlign::Center);
}

// The active account of a server the client does not use offers its switch too: it is the way
// onto that server.
Card account_card(const api::AuthCtx& auth, const context::AppCtx& app, const ServersTab& tab,
                  const ShownServer& shown, const config::SavedAccount& account, i18n::Language lang) {
  const config::SavedServer& server = shown.server;
  // Active within its own server, which says nothing about the client: every saved server can have
  // such an account.
  const bool active = server.active_account_id == account.id;
  Row row = Row(w::styled(w::visual::Icon("\uE7FD")).class_(active ? "t-primary" : "t-secondary"),
                Column(w::styled(w::basic::Text(account.username).with_weight(active ? 600 : 400)).class_("account-username"),
                       sized_text(account.display_name.value_or(""), "t-secondary", 12))
                    .with_gap(2),
                grow())
                .with_gap(12)
                .with_cross_align(CrossAlign::Center);
  // The active account of the connected server gets a label. Any other account with a saved token
  // gets the switch button, and one without a token gets neither, only the delete button.
  if (active && shown.connected)
    row.child(boxed(sized_text(translated("settings.active_account", lang), "t-success", 11), "capability-active"));
  else if (account.auth_token)
    row.child(w::input::Button(translated("settings.switch_account", lang))
                  .with_on_click(w::Callback<>([auth, app, server, account] {
                    // The page is built anew once the switched login is checked: back on this tab.
                    app.opening_settings_tab.set_anywhere(context::SettingsTab::Servers);
                    components::header::switch_to_account(auth, app, server, account);
                  })));
  // Unlike a server, an account is deleted at once, without a question. The ids are copied, so the
  // callback does not rely on the references passed to this function.
  row.child(delete_button(w::Callback<>([auth, app, tab, server_id = server.id, account_id = account.id] {
    delete_account(auth, app, tab, server_id, account_id);
  })));
  auto box = boxed(Padding(12, std::move(row)), "account-card");
  // The highlight follows the server's own active account, even when the client is on another
  // server.
  if (active) return std::move(box).class_("account-card-active");
  return box;
}

Card accounts_card(const api::AuthCtx& auth, const context::AppCtx& app, const ServersTab& tab,
                   const ShownServer& shown, i18n::Language lang) {
  const config::SavedServer& server = shown.server;
  Column column = Column(section_title("\uE7FB", "settings.accounts", lang)).with_gap(12);
  for (const config::SavedAccount& account : server.accounts)
    column.child(account_card(auth, app, tab, shown, account, lang));
  // With no accounts, the button's wording is also shown above it as a muted hint, so the card is
  // not left with a bare title.
  if (server.accounts.empty()) column.child(text_with_class(translated("settings.add_account", lang), "t-muted"));
  column.child(w::input::Button(translated("settings.add_account", lang))
                   .with_on_click(w::Callback<>([auth, app, id = server.id] { add_account(auth, app, id); })));
  return card(Padding(16, std::move(column)));
}

Card connect_hint(i18n::Language lang) {
  return card(Padding(32, Column(w::styled(w::visual::Icon("\uE53F")).class_("t-muted").style("icon-size", StyleValue::Number{32}),
                                 text_with_class(translated("settings.connect_to_view", lang), "t-muted"))
                              .with_gap(12)
                              .with_cross_align(CrossAlign::Center)));
}

Card server_card(const ServersTab& tab, i18n::Language lang) {
  // An empty text stands for a version that has not arrived yet. Only this part is rebuilt when it
  // does.
  auto version = Reactive::of([version = tab.server_version, lang] {
    const std::string text = version.get();
    return text.empty() ? text_with_class(translated("settings.loading", lang), "t-muted") : text_with_class(text, "t-primary");
  });
  return card(Column(section_title("\uE875", "settings.server", lang),
                     Row(text_with_class(translated("settings.server_version", lang), "t-secondary"), std::move(version)).with_gap(8))
                  .with_gap(12));
}

Card drivers_card(const api::AuthCtx& auth, const context::AppCtx& app, const ServersTab& tab, i18n::Language lang) {
  auto grid = Reactive::of([auth, app, tab, lang] {
    // Four columns at first, fewer when a card would fall under the least width: by that width
    // alone, 700 pixels hold three cards with their gaps (3 * 200 + 2 * 12 = 624), while four
    // would need 836.
    w::scroll::Grid cards = w::scroll::Grid(4).with_gap(12).with_least_column_width(LEAST_DRIVER_CARD_WIDTH);
    // Checked before the list is read, so an empty grid means that loading has ended without
    // drivers to show, not that it is still under way.
    if (tab.drivers_loading.get()) return std::move(cards).child(text_with_class(translated("settings.loading", lang), "t-muted"));
    // Each card is handed the same driver_editor state, which the tab's frame also gives to its
    // single editor.
    for (const models::DriverInfo& driver : tab.server_drivers.get())
      cards.add(w::share_widget(drivers_section(lang, driver, auth.api, app.devices, app.recent_readings, tab.driver_editor)));
    return cards;
  });
  return card(Column(section_title("\uE322", "settings.supported_drivers", lang), std::move(grid)).with_gap(16));
}

}  // namespace

Column server_settings_tab(const api::AuthCtx& auth, const context::AppCtx& app, const ServersTab& tab,
                           i18n::Language lang) {
  // A tracked read: the pane is rebuilt when another server is picked and also when a deletion
  // writes the same index again, and it then rereads the settings.
  const std::size_t index = tab.selected_server.get();
  // The lock is held just for the copy, not while widgets are built.
  const std::optional<ShownServer> shown =
      app.settings->with_lock([index](const config::Settings& s) { return shown_server(s, index); });
  // Without a server to show there is nothing to act on, so the pane is reduced to a hint.
  if (!shown) return Column(text_with_class(translated("settings.add_server", lang), "t-muted"));
  Column pane = Column(pane_header(tab, shown->server), accounts_card(auth, app, tab, *shown, lang))
                    .with_gap(24)
                    .with_cross_align(CrossAlign::Stretch);
  // Stops here for a server the client is not using. The cards below would otherwise show and
  // change the active server's data under this server's name.
  if (!shown->connected) return std::move(pane).child(connect_hint(lang));
  return std::move(pane)
      .child(server_card(tab, lang))
      .child(poll_settings_card(auth.api, tab, lang))
      .child(rebuild_card(auth.api, lang))
      .child(drivers_card(auth, app, tab, lang));
}

}  // namespace orvel_nuv::pages::settings
