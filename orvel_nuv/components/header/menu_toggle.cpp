/*
 * Links a header control to its pop-up through a pair of shared signals: a click writes the anchor
 * and flips the open flag, and the menu built here is given the same two signals, so neither side
 * has to know the other.
 */
#include "orvel_nuv/components/header/menu_toggle.h"

namespace orvel_nuv::components::header {

void toggle_menu_at(const PopupSignals& popup, const qelt2::Rect& clicked) {
  // The anchor is written first, so whatever reacts to the open flag finds this click's rectangle
  // rather than the previous one.
  popup.anchor.set_anywhere(clicked);
  popup.open.set_anywhere(!popup.open.get_untracked());
}

qelt2::widgets::Callback<float, float, qelt2::Rect> menu_toggle(PopupSignals popup) {
  return qelt2::widgets::Callback<float, float, qelt2::Rect>(
      [popup](float, float, qelt2::Rect clicked) { toggle_menu_at(popup, clicked); });
}

qelt2::widgets::popup::PopupMenu anchored_menu(const PopupSignals& popup, std::vector<qelt2::widgets::popup::MenuItem> items,
                                               float width, qelt2::widgets::popup::MenuPlacement placement,
                                               qelt2::widgets::Callback<std::string> on_select) {
  return qelt2::widgets::popup::PopupMenu()
      .with_items(std::move(items))
      .with_open(popup.open)
      .with_anchor(popup.anchor)
      .with_width(width)
      .with_placement(placement)
      .with_on_select(std::move(on_select));
}

}  // namespace orvel_nuv::components::header
