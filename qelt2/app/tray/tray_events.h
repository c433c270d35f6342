#pragma once

#include <string>

#include "qelt2/app/user_event.h"

namespace qelt2::app::tray {

// What the tray-icon layer reports about the icon itself.
struct TrayIconEvent {
  enum class Kind { Click, DoubleClick, Enter, Move, Leave };
  enum class Button { Left, Right, Middle };
  enum class State { Up, Down };
  Kind kind;
  Button button = Button::Left;
  State state = State::Up;
};

// The fixed ids map to show, hide and exit (exact, case-sensitive); any other id is
// forwarded as a menu item event. A loop that has ended drops the event.
void handle_tray_menu_event(const EventLoopProxy& proxy, std::string id);

// A left-button release on the icon toggles the window; everything else is ignored.
void handle_tray_icon_event(const EventLoopProxy& proxy, const TrayIconEvent& event);

}  // namespace qelt2::app::tray
