#pragma once

namespace qelt2::widget {

// One-shot window actions that handlers ask for; the application runtime performs and clears
// them after each dispatch.
struct WindowRequests {
  bool drag_window = false;
  bool close = false;
  bool minimize = false;
  bool toggle_maximize = false;
  bool toggle_fullscreen = false;
  bool hide_window = false;
  bool show_window = false;
  bool toggle_window_visibility = false;

  bool any() const {
    return drag_window || close || minimize || toggle_maximize || toggle_fullscreen || hide_window || show_window ||
           toggle_window_visibility;
  }
  // Raises every flag that `other` has set.
  void merge(const WindowRequests& other) {
    drag_window |= other.drag_window;
    close |= other.close;
    minimize |= other.minimize;
    toggle_maximize |= other.toggle_maximize;
    toggle_fullscreen |= other.toggle_fullscreen;
    hide_window |= other.hide_window;
    show_window |= other.show_window;
    toggle_window_visibility |= other.toggle_window_visibility;
  }
  bool operator==(const WindowRequests&) const = default;
};

}  // namespace qelt2::widget
