// The handler's side of the secondary windows and of window snapping: opening the declared
// windows, routing their events and redraws, closing them, and the window list the snapping
// works on.

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "qelt2/app/handler/app_handler.h"
#include "qelt2/app/handler/os_window.h"
#include "qelt2/app/handler/sdl_input.h"

namespace qelt2::app::handler {
namespace {

// Wayland clients can neither read nor set window positions: such windows take no part.
std::optional<window::Position> outer_position(SDL_Window* window) {
  // SDL returns null while no video driver is running, so the name is checked before strcmp reads
  // it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || (driver && std::strcmp(driver, "wayland") == 0)) return std::nullopt;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  return window::Position{x, y};
}

// Size with the window manager's frame. A client area of 800x600 with borders of 1 left, 1 right,
// 30 top and 1 bottom gives 802x631; where SDL cannot tell the borders they stay 0 and the client
// size is returned.
window::PixelSize outer_size(SDL_Window* window) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  // Clamped before the cast, or a negative sum would turn into a huge unsigned size.
  return {static_cast<std::uint32_t>(std::max(width + left + right, 0)),
          static_cast<std::uint32_t>(std::max(height + top + bottom, 0))};
}

// Carries each new window from creation to the handler: create_os_window parks the handle in
// `opened_`, set_outer_position can move it while it is there, and finish_opening turns it into a
// SecondaryWindow. Handles that are never finished are released with the host.
class WindowHost final : public window::SecondaryWindowHost {
 public:
  // `roots` are the declarations' closures, in declaration order.
  WindowHost(AppHandler& handler, std::vector<RootView> roots) : handler_(handler), roots_(std::move(roots)) {}

  bool has_gpu() const override { return handler_.gpu != nullptr; }

  window::WindowId create_os_window(const window::WindowConfig& config) override {
    // The qualifier picks the free function; the bare name would find this method.
    WindowHandle window(handler::create_os_window(config));
    const std::uint32_t id = SDL_GetWindowID(window.get());
    opened_.insert_or_assign(id, std::move(window));
    // SDL's own window id is handed out, so it matches the id that window events carry.
    return id;
  }

  std::optional<window::Position> main_outer_position() override { return outer_position(handler_.window.get()); }

  void set_outer_position(window::WindowId id, window::Position position) override {
    // `at` throws for an id that was not created here or has already been finished.
    SDL_SetWindowPosition(opened_.at(static_cast<std::uint32_t>(id)).get(), position.x, position.y);
  }

  // Declarations are finished in order, one each, so the closures are taken in order too.
  void finish_opening(window::WindowId id, window::WindowDeclaration declaration) override {
    const auto window_id = static_cast<std::uint32_t>(id);
    // From here `opened_` no longer owns the window. The id must come from create_os_window and be
    // finished once only, as an empty node has no mapped value.
    WindowHandle window = std::move(opened_.extract(window_id).mapped());
    RootView root = std::exchange(roots_.at(next_root_++), {});
    // Needs `handler_.gpu` to be set, which is what has_gpu reports.
    const SecondaryWindow::Shared shared{handler_.gpu->gl, handler_.gpu->device, handler_.config, handler_.style_engine,
                                         handler_.clipboard};
    // A window already stored under the id is released first.
    handler_.secondary_windows.erase(window_id);
    // emplace keeps an existing entry and would drop the new window, hence the erase before it.
    handler_.secondary_windows.emplace(
        window_id, std::make_unique<SecondaryWindow>(
                       std::move(window), DeclaredWindow{std::move(declaration), std::move(root)}, shared));
  }

 private:
  AppHandler& handler_;
  std::vector<RootView> roots_;
  // Index of the closure that the next finish_opening takes; it only rises.
  std::size_t next_root_ = 0;
  // Windows created but not yet finished, by SDL id.
  std::unordered_map<std::uint32_t, WindowHandle> opened_;
};

// Lets the snapping read and move the windows through the handler. It keeps no list of its own, so
// each window_rects call reports the current state.
class SnapTargets final : public window::SnapWindows {
 public:
  explicit SnapTargets(AppHandler& handler) : handler_(handler) {}

  std::vector<window::WindowRect> window_rects() override {
    std::vector<window::WindowRect> rects;
    // The main window comes first when it has an id. Under Wayland no window yields a position and
    // the list stays empty.
    if (handler_.main_window_id) {
      if (const std::optional<window::Position> position = outer_position(handler_.window.get())) {
        const window::PixelSize size = outer_size(handler_.window.get());
        rects.push_back({*handler_.main_window_id, position->x, position->y, size.width, size.height});
      }
    }
    for (const auto& [id, secondary] : handler_.secondary_windows) {
      if (const std::optional<window::Position> position = outer_position(secondary->window())) {
        rects.push_back({id, position->x, position->y, secondary->size().width, secondary->size().height});
      }
    }
    return rects;
  }

  void set_window_position(window::WindowId id, window::Position position) override {
    handler_.set_window_position(static_cast<std::uint32_t>(id), position.x, position.y);
  }

 private:
  AppHandler& handler_;
};

}  // namespace

// Splits each declaration from its root closure, because the opening works on declarations alone;
// WindowHost joins the two again by their position in the lists.
void AppHandler::open_declared_windows() {
  std::vector<window::WindowDeclaration> declarations;
  std::vector<RootView> roots;
  // The exchange empties `pending_windows` before anything opens, so a second call does not open
  // the same windows again.
  for (DeclaredWindow& declared : std::exchange(pending_windows, {})) {
    declarations.push_back(std::move(declared.declaration));
    roots.push_back(std::move(declared.root));
  }
  WindowHost host(*this, std::move(roots));
  window::open_secondary_windows(declarations, host);
  // Opening left the shared context current on the last secondary window.
  if (gpu) gpu->gl.make_current();
}

void AppHandler::snap_moved_window(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_MOVED) return;
  SnapTargets targets(*this);
  // For a moved event data1 and data2 are the new x and y.
  snapping.window_moved(event.window.windowID, {event.window.data1, event.window.data2}, targets);
}

// False leaves the event to the caller. With main window 1 and secondary window 2, an event for 1
// gives false, while 2 and an unknown 7 give true; with no main window, 7 gives false.
bool AppHandler::secondary_window_event(const SDL_Event& event) {
  const std::optional<std::uint32_t> id = event_window_id(event);
  if (!id || id == main_window_id) return false;
  const auto found = secondary_windows.find(*id);
  // Another window's event while the main window exists: not ours to handle.
  if (found == secondary_windows.end()) return main_window_id.has_value();
  SecondaryWindow& secondary = *found->second;
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The drawable size is asked for anew, since the event carries the size in window
        // coordinates.
        if (gpu) secondary.resized(gpu->device, handler::drawable_size(secondary.window()));
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        app::request_redraw(*id);
        break;
      case SDL_WINDOWEVENT_CLOSE:
        // This destroys `secondary`, so the reference must not be used between here and the
        // return.
        close_secondary_window(*id);
        break;
      default:
        break;
    }
    return true;
  }
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    const widget::Modifiers modifiers = modifiers_of(event.key.keysym.mod);
    // The keyboard is shared by the windows, so a change seen in one is copied to all secondary
    // trees before the key itself is handled.
    if (modifiers != secondary.tree().modifiers) {
      for (auto& [other_id, other] : secondary_windows) other->tree().modifiers = modifiers;
    }
  }
  secondary.input_event(event);
  return true;
}

void AppHandler::redraw_secondary_window(std::uint32_t window_id) {
  const auto found = secondary_windows.find(window_id);
  // A redraw for a window that has gone, or while there are no GPU objects, is dropped.
  if (!gpu || found == secondary_windows.end()) return;
  found->second->redraw(gpu->device, config.clear_color);
}

void AppHandler::close_secondary_windows_for_reopening() {
  std::vector<std::pair<std::uint32_t, DeclaredWindow>> open;
  for (const auto& [id, secondary] : secondary_windows) open.emplace_back(id, secondary->declared());
  // Window ids grow with each opening: this is the order they were declared in.
  std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Windows 5, 3 and 4 are queued as 3, 4, 5, behind whatever is already pending. This has to
  // precede the clear, which destroys the windows.
  for (auto& [id, declared] : open) pending_windows.push_back(std::move(declared));
  secondary_windows.clear();
}

void AppHandler::close_secondary_window(std::uint32_t window_id) {
  if (secondary_windows.erase(window_id) == 0) return;
  // The context may have been current on the window just destroyed.
  if (gpu) gpu->gl.make_current();
}

}  // namespace qelt2::app::handler
