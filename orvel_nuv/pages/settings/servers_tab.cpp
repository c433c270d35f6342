/*
 * Assembles the servers tab: the list with its add form on the left, the selected server's pane
 * beside it, and the driver editor and delete question as further children. One ServersTab is
 * created per frame, and its signals are the link between these parts. The frame first selects the
 * active server and starts loading that server's data, then builds the views, which refresh as the
 * signals change.
 */
#include "orvel_nuv/pages/settings/servers_tab.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvel_nuv/api/server_config_calls.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/pages/settings/driver_editor.h"
#include "orvel_nuv/pages/settings/server_actions.h"
#include "orvel_nuv/pages/settings/server_delete_confirmation.h"
#include "orvel_nuv/pages/settings/server_pane.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/flex.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/sidebar.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/scroll/page.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::pages::settings {

using qelt2::signal::Signal;

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::Padding;
using w::containers::Reactive;
using w::containers::Row;
using qelt2::zss::StyleValue;

// The width the list panel gives its form fields.
constexpr float FORM_FIELD_WIDTH = 220;

w::text_edit::TextField form_field(const Signal<std::string>& value, std::string placeholder, std::string_view glyph) {
  // Takes the starting text untracked, since each keystroke writes this signal and a tracked read
  // would rebuild the form while the user types. The signal keeps the text if the form is rebuilt
  // for another reason.
  return w::text_edit::TextField(value.get_untracked())
      .with_placeholder(std::move(placeholder))
      .with_icon(std::string(glyph))
      .with_width({FORM_FIELD_WIDTH})
      .with_on_change(w::Callback<const std::string&>([value](const std::string& text) { value.set_anywhere(text); }));
}

Column add_server_form(const context::AppCtx& app, const ServersTab& tab, i18n::Language lang) {
  return Column(form_field(tab.new_server_name, translated("settings.server_name", lang), "\uE892"),
                form_field(tab.new_server_url, "http://host:20070", "\uE157"),
                // Wraps: the two labels may be wider than the panel.
                w::containers::Flex()
                    .with_wrap(true)
                    .with_gap(8)
                    .child(w::styled(w::input::Button(translated("settings.save", lang))
                                         .with_on_click(w::Callback<>([app, tab] { add_server(app, tab); })))
                               .class_("primary"))
                    .child(w::input::Button(translated("settings.cancel", lang))
                               .with_on_click(w::Callback<>([tab] { cancel_add_server(tab); }))))
      .with_gap(8);
}

Column server_list_view(const context::AppCtx& app, const ServersTab& tab, i18n::Language lang) {
  // These two tracked reads decide when the list is rebuilt: on a new or rewritten selection, and
  // when the form opens or closes. Closing the form after a save is thus what brings the new
  // server into the list.
  const std::size_t selected = tab.selected_server.get();
  const bool form_open = tab.add_server_form_open.get();
  // Names and addresses are copied under the lock, so the list holds no references into the
  // settings.
  std::vector<w::list::ListItem> items = app.settings->with_lock([](const config::Settings& s) {
    std::vector<w::list::ListItem> listed;
    for (const config::SavedServer& server : s.servers) listed.push_back({.title = server.name, .subtitle = server.url});
    return listed;
  });
  // Taken before the items are moved into the list, after which their size could not be relied on.
  const std::size_t count = items.size();
  // An index past the end selects nothing. The height is exactly that of the rows, 144 pixels for
  // three servers, so the item height and the factor 48 must change together.
  auto list = w::list::ListView(w::list::StaticItems{std::move(items)})
                  .with_selection_mode(w::list::SelectionMode::Single)
                  .with_selected(selected < count ? std::vector<std::uint64_t>{selected} : std::vector<std::uint64_t>{})
                  .with_item_height(48)
                  .with_height(w::containers::LengthSpec::px(48.0f * static_cast<float>(count)))
                  .with_on_click(w::Callback<std::uint64_t>(
                      [tab](std::uint64_t index) { tab.selected_server.set_anywhere(index); }));
  Column column = Column(Padding(0, sized_text(translated("settings.servers", lang), "t-muted", 12)).with_left(16).with_right(16).with_top(16).with_bottom(8),
                         std::move(list))
                      .with_gap(4);
  // The form takes the place of the button that opens it, so a second one cannot be opened.
  if (form_open)
    column.child(Padding(12, add_server_form(app, tab, lang)));
  else
    column.child(Padding(8, w::input::Button(translated("settings.add_server", lang)).with_on_click(w::Callback<>([tab] {
      tab.add_server_form_open.set_anywhere(true);
    }))));
  return column;
}

std::size_t active_server_index(const config::Settings& s) {
  for (std::size_t i = 0; i < s.servers.size(); ++i)
    if (s.servers[i].id == s.active_server_id) return i;
  // Also the answer for an empty list, where 0 is not a valid index; the list and the pane both
  // check the range before using it.
  return 0;
}

// Each handler owns copies of the signals it fills, so results can arrive after this function has
// returned.
void start_load(const api::AuthCtx& auth, const ServersTab& tab) {
  api::ServerTabHandlers handlers{
      .on_version = [version = tab.server_version](std::string text) { version.set_anywhere(std::move(text)); },
      .on_config =
          [tab](models::PollConfig config) {
            // The configuration is stored before poll_loaded is set, because that flag enables
            // Save; the other way round, a save could send the initial values.
            tab.poll_config.set_anywhere(std::move(config));
            tab.poll_loaded.set_anywhere(true);
          },
      .on_drivers =
          [tab](std::optional<std::vector<models::DriverInfo>> drivers) {
            // A missing list leaves the stored drivers as they are, but loading ends either way,
            // so the card does not wait forever. Storing the list first avoids showing an empty
            // grid for a moment.
            if (drivers) tab.server_drivers.set_anywhere(std::move(*drivers));
            tab.drivers_loading.set_anywhere(false);
          },
  };
  // Runs once per frame and uses the client's current server; picking another entry in the list
  // loads nothing.
  api::server_tab_load_task(auth.api, std::move(handlers));
}

}  // namespace

Row servers_tab_frame(i18n::Language lang) {
  const auto app = qelt2::use_context<context::AppCtx>();
  const auto auth = qelt2::use_context<api::AuthCtx>();
  // Lives on through the copies captured below. It can be const because its signals are written
  // through const handles.
  const ServersTab tab;
  // Done before the views are built, so their first build already shows the active server.
  tab.selected_server.set(app.settings->with_lock(active_server_index));
  start_load(auth, tab);
  // The list and the pane are separate reactive parts that share only the tab's signals and the
  // settings, so opening the add form rebuilds the list and leaves the pane alone.
  return Row(w::styled(w::containers::Sidebar().item(
                           Reactive::of([app, tab, lang] { return server_list_view(app, tab, lang); })))
                 .class_("server-list-panel"),
             boxed(w::scroll::Page(Padding(24, Reactive::of([auth, app, tab, lang] {
                     return server_settings_tab(auth, app, tab, lang);
                   }))),
                   "grow"),
             // Outside the scrolling pane, which would move the editor's input away from it.
             driver_editor(auth.api, tab.driver_editor, lang), server_delete_confirmation(auth, app, tab, lang))
      .with_gap(0);
}

}  // namespace orvel_nuv::pages::settings
