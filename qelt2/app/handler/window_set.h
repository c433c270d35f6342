#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "qelt2/app/handler/gpu_context.h"
#include "qelt2/app/handler/secondary_window.h"
#include "qelt2/window/snapping.h"

namespace qelt2::app::handler {

// The main window as the other windows see it; no id while it is absent.
struct MainWindowRef {
  SDL_Window* window = nullptr;
  std::optional<std::uint32_t> id;
};

// What opening a window takes from the application besides the main window's GPU objects.
struct WindowSources {
  const AppConfig& config;
  const zss::StyleEngine& style_engine;
  std::shared_ptr<widget::Clipboard> clipboard;
};

// The declared windows beside the main one, those still to open, and the snapping between all
// of them. The secondary windows draw with the main window's GPU objects.
class WindowSet {
 public:
  WindowSet(std::vector<DeclaredWindow> pending, std::optional<float> snap_distance);

  // Opens the windows still to open, once each; the main window's context is current after.
  void open_pending(const MainWindowRef& main, GpuContext* gpu, const WindowSources& sources);
  // Runs for every window's moved event, before the event is routed.
  void snap_moved_window(const SDL_Event& event, const MainWindowRef& main);
  // True when the event was a secondary window's (or an unknown window's) and is done with.
  bool route_event(const SDL_Event& event, const MainWindowRef& main, GpuContext* gpu);
  void redraw(std::uint32_t window_id, GpuContext* gpu, const Color& clear_color);
  // Drops the window whole; other windows are left as they are.
  void close(std::uint32_t window_id, GpuContext* gpu);
  // Before the main window's GL context goes: their GPU objects live in it. The next opening
  // brings them back in the order they were declared.
  void close_for_reopening();
  void clear() { windows_.clear(); }
  // False when no secondary window has the id.
  bool set_position(std::uint32_t window_id, std::int32_t x, std::int32_t y);

  // Open window ids in no particular order.
  std::vector<std::uint32_t> ids() const;
  SecondaryWindow* find(std::uint32_t window_id);
  std::size_t snap_groups() const { return snapping_.groups().size(); }

 private:
  std::vector<DeclaredWindow> pending_;
  window::WindowSnapping snapping_;
  std::unordered_map<std::uint32_t, std::unique_ptr<SecondaryWindow>> windows_;
};

}  // namespace qelt2::app::handler
