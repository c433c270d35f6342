/*
 * Offers keys, pointer moves, buttons and wheel turns to the developer tools, and tells the caller
 * by a bool whether the event is used up. While the tools are closed, only F12 has an effect here.
 * What goes on to the tree passes through dispatch_logged or dispatch_move, which add the log
 * entry or the profiling figures around the dispatch.
 */
#include <SDL.h>

#include "qelt2/app/handler/app_handler.h"
#include "qelt2/app/handler/sdl_input.h"
#include "qelt2/devtools/event_description.h"
#include "qelt2/perf/counters.h"
#include "qelt2/widget/input_event.h"

// The developer tools' share of the window's input: their keys, the pointer over their panel
// and the log of what reaches the tree while they are open.

namespace qelt2::app::handler {

using widget::InputEvent;

bool AppHandler::devtools_key(const SDL_Event& event) {
  // Scancodes name the key's place on the keyboard, so the shortcuts stay on the same keys in
  // every layout.
  const SDL_Scancode code = event.key.keysym.scancode;
  if (code == SDL_SCANCODE_F12) {
    devtools.toggle_open(*tree);
    request_redraw();
    return true;
  }
  // Each mask covers the left and the right key, hence the test for any bit; further modifiers
  // such as Shift do not prevent the shortcut.
  const bool ctrl_alt = (event.key.keysym.mod & KMOD_CTRL) != 0 && (event.key.keysym.mod & KMOD_ALT) != 0;
  if (devtools.open && ctrl_alt && code == SDL_SCANCODE_C) {
    devtools.toggle_picking();
    request_redraw();
    return true;
  }
  return false;
}

bool AppHandler::devtools_pointer_move(Point position) {
  if (!devtools.open) return false;
  const widget::tree::layout::Size size = logical_size();
  // While the panel is being resized the tools get every move, even when the pointer has left the
  // panel, so a fast drag is not lost.
  if (devtools.resizing || devtools.in_panel_zone(position.x, size.width)) {
    devtools.handle_event(InputEvent{InputEvent::MouseMove{position}}, *tree, size.width, size.height);
    request_redraw();
    return true;
  }
  // Picking only marks what is under the pointer; the move still reaches the tree because the
  // result stays false.
  if (devtools.picking) {
    devtools.hover_at(*tree, position.x, position.y);
    request_redraw();
  }
  return false;
}

bool AppHandler::devtools_button(const SDL_Event& event, bool pressed) {
  if (!devtools.open) return false;
  const widget::tree::layout::Size size = logical_size();
  const bool in_zone = devtools.in_panel_zone(cursor_pos.x, size.width);
  // The picking press is consumed, so choosing a button for inspection does not press it. Presses
  // on the panel skip this branch and operate the panel.
  if (pressed && devtools.picking && !in_zone) {
    devtools.pick_at(*tree, cursor_pos.x, cursor_pos.y);
    request_redraw();
    return true;
  }
  // A release outside the panel must still reach the tools during a resize, or they would not
  // learn that the drag ended.
  if (!in_zone && !devtools.resizing) return false;
  const widget::MouseButton button = button_of(event.button.button);
  const InputEvent forwarded = pressed ? InputEvent{InputEvent::MouseDown{button, cursor_pos}}
                                       : InputEvent{InputEvent::MouseUp{button, cursor_pos}};
  devtools.handle_event(forwarded, *tree, size.width, size.height);
  request_redraw();
  return true;
}

bool AppHandler::devtools_wheel(const SDL_Event& event) {
  if (!devtools.open) return false;
  const widget::tree::layout::Size size = logical_size();
  if (!devtools.in_panel_zone(cursor_pos.x, size.width)) return false;
  devtools.handle_event(wheel_event(event.wheel, cursor_pos), *tree, size.width, size.height);
  request_redraw();
  return true;
}

bool AppHandler::dispatch_logged(const InputEvent& event) {
  if (!root) return false;
  // The event is dispatched and its requests carried out before it is logged, since the record
  // includes the outcome.
  const widget::DispatchOutcome outcome = tree->dispatch_with_outcome(*root, event);
  apply_input_requests();
  if (devtools.open && !devtools.events_paused) {
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - started;
    devtools.push_event_record({devtools::event_description(event), std::string(widget::outcome_name(outcome)), since.count()});
    // The log shows ignored events too, which ask for no frame of their own.
    request_redraw();
  }
  return outcome != widget::DispatchOutcome::Ignored;
}

bool AppHandler::dispatch_move(const InputEvent& event) {
  // Without profiling no clock is read, which matters for events as frequent as pointer moves.
  if (!perf::enabled()) return dispatch(event);
  const auto start = std::chrono::steady_clock::now();
  const bool handled = dispatch(event);
  perf::incr(perf::Counter::mousemove_dispatches);
  perf::add_time_since(perf::Timer::events, start);
  return handled;
}

}  // namespace qelt2::app::handler
