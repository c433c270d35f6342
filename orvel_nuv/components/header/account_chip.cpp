/*
 * Builds the header's chip: the user name above the server name, between two icons, in a padded
 * box that reacts to clicks. The user comes from the session signal, the server name from the
 * settings under their lock. The chip does not open the menu itself but hands the menu signals to
 * menu_toggle.
 */
#include "orvel_nuv/components/header/account_chip.h"

#include <algorithm>

#include "orvel_nuv/components/header/style_values.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::components::header {

namespace widgets = qelt2::widgets;
using widgets::styled;

namespace {

auto chip_icon(std::string_view glyph) {
  return styled(widgets::visual::Icon(std::string(glyph))).class_("t-secondary").style("icon-size", px(16));
}

}  // namespace

std::string active_server_name(const config::Settings& settings) {
  // Empty in two cases: no server is active, or the active id matches none of the saved servers.
  if (!settings.active_server_id) return {};
  const auto found = std::ranges::find(settings.servers, *settings.active_server_id, &config::SavedServer::id);
  return found == settings.servers.end() ? std::string() : found->name;
}

widgets::scroll::GestureDetector account_chip(PopupSignals menu, std::shared_ptr<config::SharedSettings> settings,
                                              qelt2::signal::Signal<i18n::Language> language,
                                              qelt2::signal::Signal<std::optional<api::Session>> current_user) {
  // The value is dropped: the call is made for its tracking, as none of the chip's texts is
  // translated.
  language.get();
  const std::optional<api::Session> user = current_user.get();
  // With nobody signed in, the visible name and the accessible name are both empty; the chip is
  // built all the same.
  const std::string user_name = user ? user->user.username : std::string();
  // The lambda returns a string of its own, so nothing here refers into the settings once the lock
  // is released.
  const std::string server_name = settings->with_lock([](const config::Settings& s) { return active_server_name(s); });

  auto names = widgets::containers::Column()
                   .with_gap(0)
                   .child(styled(widgets::basic::Text(user_name))
                              .class_("account-chip-text")
                              .style("font-size", px(11))
                              .style("font-weight", number(500)))
                   .child(styled(widgets::basic::Text(server_name)).class_("t-muted").style("font-size", px(9)));
  auto row = widgets::containers::Row().with_gap(6).child(chip_icon("\uE7FD")).child(std::move(names)).child(chip_icon("\uE5CF"));
  // The padding starts at 0 and each side is then set: 10 left, 8 right, 3 above and below.
  auto box = styled(widgets::containers::DecoratedBox().child(
                        widgets::containers::Padding(0, std::move(row)).with_left(10).with_right(8).with_top(3).with_bottom(3)))
                 .class_("account-chip");
  return widgets::scroll::GestureDetector(std::move(box)).with_accessible_name(user_name).with_on_click_in(menu_toggle(std::move(menu)));
}

}  // namespace orvel_nuv::components::header
