#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelt2/a11y/a11y_tree.h"
#include "qelt2/a11y/focus.h"
#include "qelt2/app/builder.h"
#include "qelt2/app/event_loop.h"
#include "qelt2/app/gl_surface.h"
#include "qelt2/app/handler/secondary_window.h"
#include "qelt2/app/handler/style_choice.h"
#include "qelt2/app/handler/window_handle.h"
#include "qelt2/app/single_instance.h"
#include "qelt2/app/system_clipboard.h"
#include "qelt2/app/tray/tray.h"
#include "qelt2/core/cursor_icon.h"
#include "qelt2/core/geometry.h"
#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/gl/window_surface.h"
#include "qelt2/gpu/renderer/renderer.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/window/snapping.h"

struct SDL_Window;

namespace qelt2::app::handler {

// The frame-time overlay's state: the newest frame intervals in seconds and the counts of the
// last frame.
struct PerfOverlay {
  std::deque<float> samples;
  std::size_t max_samples = 120;
  std::uint64_t draw_calls = 0;
  std::uint64_t vertices = 0;
  std::uint64_t elements = 0;
  std::uint64_t glyphs = 0;
  std::uint64_t atlas_kb = 0;
  std::uint64_t dl_commands = 0;
};

// The main window's GPU objects: its GL context, the device over it and the window's
// framebuffer as the surface. Not movable: the surface refers to the device.
struct GpuContext {
  explicit GpuContext(GlSurface context, PixelSize size);
  GlSurface gl;
  gpu::gl::GlDevice device;
  gpu::gl::WindowSurface surface;
};

// The last press that may start a double click; the time is the window library's event time
// in milliseconds.
struct PressRecord {
  std::uint32_t time_ms = 0;
  Point position;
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
  std::optional<NodeId> root;
  render::display_list::DisplayList display_list;
  WindowHandle window;
  std::optional<std::uint32_t> main_window_id;
  std::unique_ptr<GpuContext> gpu;
  std::unique_ptr<gpu::renderer::Renderer> renderer;
  std::shared_ptr<SystemClipboard> clipboard;
  EventLoopProxy proxy;
  std::optional<tray::TrayHandle> tray;
  std::optional<SingleInstanceGuard> single_instance;
  a11y::FocusOrder focus_order;
  a11y::A11yTree a11y;
  Point cursor_pos;
  std::optional<PressRecord> last_press;
  CursorIcon cursor_icon = CursorIcon::Default;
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
  // Before the main window's GL context goes: their GPU objects live in it. The next window
  // creation opens them again.
  void close_secondary_windows_for_reopening();
  void close_secondary_window(std::uint32_t window_id);
  void exit_sequence(EventLoop& loop);
  void resized(PixelSize physical);
  // Drawable pixels per window unit: how the window library reports its scale factor.
  double window_scale() const;
  void scale_factor_changed(double scale);
  bool dispatch(const widget::InputEvent& event);
  void key_down(const SDL_Event& event, EventLoop& loop);
  void key_up(const SDL_Event& event);
  void text_editing(const SDL_Event& event);
  void text_committed(const SDL_Event& event);
  void pointer_moved(Point position);
  void pointer_left();
  void wheel(const SDL_Event& event);
  void button_pressed(const SDL_Event& event, EventLoop& loop);
  void button_released(const SDL_Event& event, EventLoop& loop);
  void touch(const SDL_Event& event);
  // From the window library's modifier bits, which come with every key event.
  void update_modifiers(std::uint16_t mod);
  void apply_cursor_request();
  void apply_window_requests(EventLoop& loop);
  void move_focus(bool backwards);
  void focus_at_point(Point point);
  std::optional<NodeId> find_focusable_at(NodeId id, Point point) const;
  // The focus target of a press; `keep_focus` when it fell inside a non-modal overlay.
  std::optional<NodeId> press_target(Point point, bool& keep_focus) const;
  void refresh_accessibility();
  void hand_services_to_tree();
  void paint_and_render();
  void store_frame_counts(const gpu::renderer::FrameCounts& counts);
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
