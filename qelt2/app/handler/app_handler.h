#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelt2/app/builder.h"
#include "qelt2/app/event_loop.h"
#include "qelt2/app/gl_surface.h"
#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/gl/window_surface.h"
#include "qelt2/gpu/renderer/renderer.h"
#include "qelt2/app/handler/secondary_window.h"
#include "qelt2/app/handler/style_choice.h"
#include "qelt2/app/handler/window_handle.h"
#include "qelt2/app/single_instance.h"
#include "qelt2/app/tray/tray.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/window/snapping.h"

struct SDL_Window;

namespace qelt2::app::handler {

// The frame-time overlay's state: the newest frame intervals in seconds.
struct PerfOverlay {
  std::deque<float> samples;
  std::size_t max_samples = 120;
};

// The main window's GPU objects: its GL context, the device over it and the window's
// framebuffer as the surface. Not movable: the surface refers to the device.
struct GpuContext {
  explicit GpuContext(GlSurface context, PixelSize size);
  GlSurface gl;
  gpu::gl::GlDevice device;
  gpu::gl::WindowSurface surface;
};

// The toolkit's central object on the UI thread: it owns the main window, its GPU surface and
// the widget tree, and turns the loop's events into input, frame and window-state work.
class AppHandler final : public LoopHandler {
 public:
  AppHandler(AppConfig config, std::shared_ptr<RootView> root_view, zss::StyleEngine style_engine, bool dark);
  ~AppHandler() override;

  void dispatch_event(const LoopEvent& event, EventLoop& loop) override;

  void create_window(EventLoop& loop);
  void window_event(const SDL_Event& event, EventLoop& loop);
  void redraw();
  void user_event(EventLoop& loop, const QeltUserEvent& event);
  void hide_window();
  void about_to_wait(EventLoop& loop);
  // Steps of about_to_wait: a changed dark-mode choice or theme text replaces the sheets and
  // marks every node for restyling.
  void apply_dark_mode();
  void apply_theme_text();
  // Moves the main or a secondary window to an outer position in physical pixels; other ids
  // change nothing.
  void set_window_position(std::uint32_t window_id, std::int32_t x, std::int32_t y);
  // The last step of window creation: the declared windows open, once.
  void open_declared_windows();
  void redraw_secondary_window(std::uint32_t window_id);

  AppConfig config;
  std::shared_ptr<RootView> root_view;
  zss::StyleEngine style_engine;
  bool dark = false;
  std::string theme_text;
  std::vector<DeclaredWindow> pending_windows;
  std::optional<float> snap_distance;
  window::WindowSnapping snapping;
  std::unordered_map<std::uint32_t, std::unique_ptr<SecondaryWindow>> secondary_windows;
  std::optional<PerfOverlay> perf_overlay;
  std::unique_ptr<widget::tree::WidgetTree> tree;
  std::optional<widget::tree::NodeId> root;
  render::display_list::DisplayList display_list;
  WindowHandle window;
  std::optional<std::uint32_t> main_window_id;
  std::unique_ptr<GpuContext> gpu;
  std::unique_ptr<gpu::renderer::Renderer> renderer;
  EventLoopProxy proxy;
  std::optional<tray::TrayHandle> tray;
  std::optional<SingleInstanceGuard> single_instance;
  double scale_factor = 1.0;
  bool active = false;
  bool visible = true;
  bool show_pending = false;
  bool a11y_dirty = true;
  std::chrono::steady_clock::time_point last_tick;
  std::chrono::steady_clock::time_point start_time;

 private:
  // A redraw of the shown main window; nothing while it is absent or hidden.
  void request_redraw() const;
  void show_window();
  void close_requested(EventLoop& loop);
  // Runs for every window's moved event, before the event is routed.
  void snap_moved_window(const SDL_Event& event);
  // True when the event was a secondary window's (or an unknown window's) and is done with.
  bool secondary_window_event(const SDL_Event& event);
  // Drops the window whole; other windows are left as they are.
  void close_secondary_window(std::uint32_t window_id);
  void exit_sequence(EventLoop& loop);
  void resized(PixelSize physical);
  // Drawable pixels per window unit: how the window library reports its scale factor.
  double window_scale() const;
  void scale_factor_changed(double scale);
  void key_down(const SDL_Event& event, EventLoop& loop);
  void sample_frame_interval();
  // Frames keep coming while an image decodes: the frame picks up what finished.
  bool images_loading() const;
  void restyle_all();
  // The style pass; the root's background becomes the clear colour.
  void apply_styles();
  void rebuild_until_settled();
  void create_renderer();
  // Window size in logical pixels; a size that is not finite counts as 0.
  widget::tree::layout::Size logical_size() const;
  void layout_tree();
  PixelSize drawable_size() const;
};

}  // namespace qelt2::app::handler
