// Opening the declared windows, routing their events and redraws, closing them, and the window
// list the snapping works on.

#include "qelt2/app/handler/window_set.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "qelt2/app/event_loop.h"
#include "qelt2/app/handler/os_window.h"
#include "qelt2/app/handler/sdl_input.h"

namespace qelt2::app::handler {
namespace {

using Windows = std::unordered_map<std::uint32_t, std::unique_ptr<SecondaryWindow>>;

// Wayland clients can neither read nor set window positions: such windows take no part.
std::optional<window::Position> outer_position(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  // With no driver name the window is not taken for a Wayland one; a null window has no position
  // either.
  if (!window || (driver && std::strcmp(driver, "wayland") == 0)) return std::nullopt;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  return window::Position{x, y};
}

// Adds the frame to the client area: 640x480 with borders of 2 left, 2 right, 28 top and 2 bottom
// gives 644x510. Borders that SDL cannot report count as 0.
window::PixelSize outer_size(SDL_Window* window) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  // The sums are signed, so they are held at 0 or above before they become unsigned.
  return {static_cast<std::uint32_t>(std::max(width + left + right, 0)),
          static_cast<std::uint32_t>(std::max(height + top + bottom, 0))};
}

// The callbacks behind one opening pass. A window starts in `opened_`, may be positioned there,
// and ends in the set's `windows_` once finish_opening has joined it with its declaration and
// closure. Whatever is left in `opened_` is released with the host.
class WindowHost final : public window::SecondaryWindowHost {
 public:
  // `roots` are the declarations' closures, in declaration order.
  WindowHost(const MainWindowRef& main, GpuContext* gpu, const WindowSources& sources, std::vector<RootView> roots,
             Windows& windows)
      : main_(main), gpu_(gpu), sources_(sources), roots_(std::move(roots)), windows_(windows) {}

  bool has_gpu() const override { return gpu_ != nullptr; }

  window::WindowId create_os_window(const window::WindowConfig& config) override {
    // Without the qualifier the name would resolve to this method, not to the free function.
    WindowHandle window(handler::create_os_window(config));
    // This SDL id is the key in `opened_` and later in `windows_`, and it is what events are
    // matched against.
    const std::uint32_t id = SDL_GetWindowID(window.get());
    opened_.insert_or_assign(id, std::move(window));
    return id;
  }

  std::optional<window::Position> main_outer_position() override { return outer_position(main_.window); }

  void set_outer_position(window::WindowId id, window::Position position) override {
    // Works only between create_os_window and finish_opening; for other ids `at` throws.
    SDL_SetWindowPosition(opened_.at(static_cast<std::uint32_t>(id)).get(), position.x, position.y);
  }

  // Declarations are finished in order, one each, so the closures are taken in order too.
  void finish_opening(window::WindowId id, window::WindowDeclaration declaration) override {
    const auto window_id = static_cast<std::uint32_t>(id);
    // Ownership leaves `opened_` here, so an id can be finished once only and must have come from
    // create_os_window.
    WindowHandle window = std::move(opened_.extract(window_id).mapped());
    // With closures A, B and C the second call takes B and leaves an empty closure in its slot. A
    // call beyond the last closure throws.
    RootView root = std::exchange(roots_.at(next_root_++), {});
    // Dereferences `gpu_`, so a window may be finished only when has_gpu is true.
    const SecondaryWindow::Shared shared{gpu_->gl, gpu_->device, sources_.config, sources_.style_engine,
                                         sources_.clipboard};
    // A window already stored under the id is released first.
    windows_.erase(window_id);
    // The erase above matters: emplace does not replace an entry that is already there.
    windows_.emplace(window_id, std::make_unique<SecondaryWindow>(
                                    std::move(window), DeclaredWindow{std::move(declaration), std::move(root)}, shared));
  }

 private:
  // References are enough here, as the host is a local of open_pending and the caller's objects
  // outlive it.
  const MainWindowRef& main_;
  GpuContext* gpu_;
  const WindowSources& sources_;
  std::vector<RootView> roots_;
  std::size_t next_root_ = 0;
  Windows& windows_;
  // Created windows that still wait for finish_opening; they are not yet part of the set.
  std::unordered_map<std::uint32_t, WindowHandle> opened_;
};

// The snapping's access to the main and secondary windows together. It reads the live map at each
// call and is built for a single moved event.
class SnapTargets final : public window::SnapWindows {
 public:
  SnapTargets(const MainWindowRef& main, WindowSet& set, const Windows& windows)
      : main_(main), set_(set), windows_(windows) {}

  std::vector<window::WindowRect> window_rects() override {
    std::vector<window::WindowRect> rects;
    // An absent main window has no id and is left out. Positions are unreadable under Wayland, so
    // there the whole list is empty.
    if (main_.id) {
      if (const std::optional<window::Position> position = outer_position(main_.window)) {
        const window::PixelSize size = outer_size(main_.window);
        rects.push_back({*main_.id, position->x, position->y, size.width, size.height});
      }
    }
    for (const auto& [id, secondary] : windows_) {
      if (const std::optional<window::Position> position = outer_position(secondary->window())) {
        rects.push_back({id, position->x, position->y, secondary->size().width, secondary->size().height});
      }
    }
    return rects;
  }

  void set_window_position(window::WindowId id, window::Position position) override {
    const auto window_id = static_cast<std::uint32_t>(id);
    // The main window is not in the set, so it is moved directly; set_position handles the other
    // ids and ignores unknown ones.
    if (main_.window && main_.id == window_id) {
      SDL_SetWindowPosition(main_.window, position.x, position.y);
    } else {
      set_.set_position(window_id, position.x, position.y);
    }
  }

 private:
  const MainWindowRef& main_;
  WindowSet& set_;
  const Windows& windows_;
};

}  // namespace

// Nothing opens here: the declarations wait in `pending_` until open_pending is given the GPU
// objects.
WindowSet::WindowSet(std::vector<DeclaredWindow> pending, std::optional<float> snap_distance)
    : pending_(std::move(pending)), snapping_(snap_distance) {}

void WindowSet::open_pending(const MainWindowRef& main, GpuContext* gpu, const WindowSources& sources) {
  std::vector<window::WindowDeclaration> declarations;
  std::vector<RootView> roots;
  // `pending_` is empty before the first window opens, so calling again without new declarations
  // opens nothing.
  for (DeclaredWindow& declared : std::exchange(pending_, {})) {
    declarations.push_back(std::move(declared.declaration));
    roots.push_back(std::move(declared.root));
  }
  // The closures go to the host and the declarations to the opener. Both lists must keep the same
  // order, as only the position links a closure to its window.
  WindowHost host(main, gpu, sources, std::move(roots), windows_);
  window::open_secondary_windows(declarations, host);
  // Opening left the shared context current on the last secondary window.
  if (gpu) gpu->gl.make_current();
}

void WindowSet::snap_moved_window(const SDL_Event& event, const MainWindowRef& main) {
  if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_MOVED) return;
  SnapTargets targets(main, *this, windows_);
  // SDL puts the new x and y of a moved window into data1 and data2.
  snapping_.window_moved(event.window.windowID, {event.window.data1, event.window.data2}, targets);
}

bool WindowSet::route_event(const SDL_Event& event, const MainWindowRef& main, GpuContext* gpu) {
  const std::optional<std::uint32_t> id = event_window_id(event);
  // Events without a window and those of the main window are left to the caller. While the main
  // window is absent `main.id` is empty and equals no id, so secondary windows still get their
  // events.
  if (!id || id == main.id) return false;
  const auto found = windows_.find(*id);
  // Another window's event while the main window exists: not ours to handle.
  if (found == windows_.end()) return main.id.has_value();
  SecondaryWindow& secondary = *found->second;
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The event's own numbers are window coordinates, which differ from the drawable's pixels
        // on a scaled display, so the drawable size is queried.
        if (gpu) secondary.resized(gpu->device, handler::drawable_size(secondary.window()));
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        app::request_redraw(*id);
        break;
      case SDL_WINDOWEVENT_CLOSE:
        // `secondary` refers to a destroyed window after this call; only the return may follow.
        close(*id, gpu);
        break;
      default:
        break;
    }
    return true;
  }
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    const widget::Modifiers modifiers = modifiers_of(event.key.keysym.mod);
    // Brings all secondary trees in line when a modifier changes: Shift pressed in one window is
    // then known in the others too. It happens before input_event, so the key is handled with the
    // new state.
    if (modifiers != secondary.tree().input().modifiers) {
      for (auto& [other_id, other] : windows_) other->tree().input().modifiers = modifiers;
    }
  }
  secondary.input_event(event);
  return true;
}

void WindowSet::redraw(std::uint32_t window_id, GpuContext* gpu, const Color& clear_color) {
  const auto found = windows_.find(window_id);
  // Requests for closed windows end here, as do those that arrive without GPU objects.
  if (!gpu || found == windows_.end()) return;
  found->second->redraw(gpu->device, clear_color);
}

void WindowSet::close_for_reopening() {
  std::vector<std::pair<std::uint32_t, DeclaredWindow>> open;
  for (const auto& [id, secondary] : windows_) open.emplace_back(id, secondary->declared());
  // Window ids grow with each opening: this is the order they were declared in.
  std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Appended after declarations already pending; windows 9, 7 and 8 are queued as 7, 8, 9. The
  // queue must be filled before the clear below destroys the windows.
  for (auto& [id, declared] : open) pending_.push_back(std::move(declared));
  windows_.clear();
}

void WindowSet::close(std::uint32_t window_id, GpuContext* gpu) {
  // With an unknown id nothing was destroyed, so the current context stays as it is.
  if (windows_.erase(window_id) == 0) return;
  // The context may have been current on the window just destroyed.
  if (gpu) gpu->gl.make_current();
}

// Looks among the secondary windows only, so the main window's id gives false as well.
bool WindowSet::set_position(std::uint32_t window_id, std::int32_t x, std::int32_t y) {
  const auto found = windows_.find(window_id);
  if (found == windows_.end()) return false;
  SDL_SetWindowPosition(found->second->window(), x, y);
  return true;
}

// Null for an unknown id. The set keeps ownership, and the pointer holds until that window is
// closed; opening others does not move it, since each window has its own allocation.
SecondaryWindow* WindowSet::find(std::uint32_t window_id) {
  const auto found = windows_.find(window_id);
  return found == windows_.end() ? nullptr : found->second.get();
}

// Returns a copy, so a caller can close windows while walking the list.
std::vector<std::uint32_t> WindowSet::ids() const {
  std::vector<std::uint32_t> ids;
  for (const auto& [id, secondary] : windows_) ids.push_back(id);
  return ids;
}

}  // namespace qelt2::app::handler
