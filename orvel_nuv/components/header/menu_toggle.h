#pragma once

// The open flag and the anchor rectangle of one of the header's pop-ups, and the click that
// opens and closes it.

#include <string>
#include <vector>

#include "qelt2/core/geometry.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/popup/popup_menu.h"

namespace orvel_nuv::components::header {

struct PopupSignals {
  qelt2::signal::Signal<bool> open{false};
  // The screen rectangle of the control that opened the pop-up.
  qelt2::signal::Signal<qelt2::Rect> anchor{qelt2::Rect{}};
};

// Stores the clicked control's rectangle as the anchor and inverts the open flag.
void toggle_menu_at(const PopupSignals& popup, const qelt2::Rect& clicked);

// `toggle_menu_at` as a gesture detector's click with the clicked rectangle.
qelt2::widgets::Callback<float, float, qelt2::Rect> menu_toggle(PopupSignals popup);

// A menu of the items, shown while the open flag holds and hung from the anchor.
qelt2::widgets::popup::PopupMenu anchored_menu(const PopupSignals& popup, std::vector<qelt2::widgets::popup::MenuItem> items,
                                               float width, qelt2::widgets::popup::MenuPlacement placement,
                                               qelt2::widgets::Callback<std::string> on_select);

}  // namespace orvel_nuv::components::header
