/*
 * Turns tray input into user events for the event loop: a menu id is compared whole with the three
 * reserved ids and otherwise passed on unchanged, and a finished left click becomes a toggle.
 */
#include "qelt2/app/tray/tray_events.h"

#include "qelt2/app/tray/tray_config.h"

namespace qelt2::app::tray {

namespace {

QeltUserEvent event_for_menu_id(std::string id) {
  if (id == kShowId) return user_event::ShowWindow{};
  if (id == kHideId) return user_event::HideWindow{};
  if (id == kExitId) return user_event::Exit{};
  return user_event::TrayMenuItem{std::move(id)};
}

}  // namespace

void handle_tray_menu_event(const EventLoopProxy& proxy, std::string id) {
  send_user_event(proxy, event_for_menu_id(std::move(id)));
}

void handle_tray_icon_event(const EventLoopProxy& proxy, const TrayIconEvent& event) {
  // `DoubleClick` is a kind of its own, so it sends nothing here.
  if (event.kind == TrayIconEvent::Kind::Click && event.button == TrayIconEvent::Button::Left &&
      event.state == TrayIconEvent::State::Up) {
    send_user_event(proxy, user_event::ToggleWindow{});
  }
}

}  // namespace qelt2::app::tray
