#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace qelt2::app::user_event {

struct ShowWindow {
  bool operator==(const ShowWindow&) const = default;
};
struct HideWindow {
  bool operator==(const HideWindow&) const = default;
};
struct ToggleWindow {
  bool operator==(const ToggleWindow&) const = default;
};
struct Exit {
  bool operator==(const Exit&) const = default;
};
struct TrayMenuItem {
  std::string id;
  bool operator==(const TrayMenuItem&) const = default;
};
struct Activate {
  bool operator==(const Activate&) const = default;
};

// What other threads ask of the event loop.
using QeltUserEvent = std::variant<ShowWindow, HideWindow, ToggleWindow, Exit, TrayMenuItem, Activate>;

// The event loop's proxy: queues an event for the UI thread and wakes the loop, from any
// thread. It gives the event back when the loop has ended.
using EventLoopProxy = std::function<std::optional<QeltUserEvent>(QeltUserEvent)>;

// Hands `event` to the loop; returns it, unsent, when the loop has ended (or the proxy is empty).
inline std::optional<QeltUserEvent> send_user_event(const EventLoopProxy& proxy, QeltUserEvent event) {
  if (!proxy) return event;
  return proxy(std::move(event));
}

}  // namespace qelt2::app::user_event

namespace qelt2::app {
using user_event::EventLoopProxy;
using user_event::QeltUserEvent;
using user_event::send_user_event;
}  // namespace qelt2::app
