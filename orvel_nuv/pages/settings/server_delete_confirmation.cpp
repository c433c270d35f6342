/*
 * Keeps the pending question in two signals of the tab: which server it is about and whether the
 * dialog is open. A delete button only sets these, and the dialog's confirm callback is what calls
 * delete_server.
 */
#include "orvel_nuv/pages/settings/server_delete_confirmation.h"

#include <fmt/format.h>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/settings/server_actions.h"
#include "qelt2/widgets/overlay/dialog.h"

namespace orvel_nuv::pages::settings {

namespace {

namespace w = qelt2::widgets;

// "Name (address). Question", or the question alone once the server is gone.
std::string question(const context::AppCtx& app, const std::string& server_id, i18n::Language lang) {
  const std::string asked = i18n::translated("settings.confirm_remove_server", lang);
  // Looks the server up by id under the settings lock and returns a finished string, so nothing
  // refers to the settings afterwards.
  return app.settings->with_lock([&](const config::Settings& s) {
    for (const config::SavedServer& server : s.servers)
      if (server.id == server_id) return fmt::format("{} ({}). {}", server.name, server.url, asked);
    return asked;
  });
}

}  // namespace

void ask_delete_server(const ServersTab& tab, const std::string& server_id) {
  // Set before the dialog opens, so it does not open with the previous server's name.
  tab.server_to_delete.set_anywhere(server_id);
  tab.delete_server_open.set_anywhere(true);
}

w::containers::Reactive server_delete_confirmation(const api::AuthCtx& auth, const context::AppCtx& app,
                                                   const ServersTab& tab, i18n::Language lang) {
  return w::containers::Reactive::of([auth, app, tab, lang] {
    // The same id goes into the text and into the callback, so confirming deletes the server that
    // was named.
    const std::string server_id = tab.server_to_delete.get();
    return w::overlay::confirm_dialog(i18n::translated("settings.remove_server", lang), question(app, server_id, lang),
                                      tab.delete_server_open,
                                      w::Callback<>([auth, app, tab, server_id] { delete_server(auth, app, tab, server_id); }));
  });
}

}  // namespace orvel_nuv::pages::settings
