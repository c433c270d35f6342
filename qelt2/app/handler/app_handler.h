#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelt2/a11y/a11y_tree.h"
#include "qelt2/a11y/focus.h"
#include "qelt2/app/builder.h"
#include "qelt2/app/event_loop.h"
#include "qelt2/app/gl_surface.h"
#include "qelt2/app/handler/click_tracker.h"
#include "qelt2/app/handler/frame_reason.h"
#include "qelt2/app/handler/gpu_context.h"
#include "qelt2/app/handler/shader_warm_up.h"
#include "qelt2/app/handler/style_choice.h"
#include "qelt2/app/handler/window_handle.h"
#include "qelt2/app/handler/window_set.h"
#include "qelt2/app/single_instance.h"
#include "qelt2/app/system_clipboard.h"
#include "qelt2/app/tray/tray.h"
#include "qelt2/core/cursor_icon.h"
#include "qelt2/core/geometry.h"
#include "qelt2/devtools/dev_tools.h"
#include "qelt2/devtools/perf_overlay.h"
#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/gl/window_surface.h"
#include "qelt2/gpu/renderer/renderer.h"
#include "qelt2/perf/frame_report.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"

struct SDL_Window;

namespace qelt2::app::handler {

// The glyph atlas of a window with the application's font set.
std::shared_ptr<Guarded<text::FontAtlas>> make_font_atlas(const std::optional<std::string>& family,
                                                         std::optional<std::span<const std::uint8_t>> app_font);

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
  // The loop's proxy (for the tray) and the single-instance listener, which lives as long as the
  // handler and stops on exit.
  void attach(EventLoopProxy loop_proxy, std::optional<SingleInstanceGuard> guard);
  // Rebuilds the accessibility tree and the focus order from the tree.
  void refresh_accessibility();

  widget::tree::WidgetTree& widget_tree() { return *tree; }
  std::optional<NodeId> root_node() const { return root; }
  void set_root_node(NodeId id) { root = id; }
  const zss::StyleEngine& styles() const { return style_engine; }
  bool is_dark() const { return dark; }
  bool is_visible() const { return visible; }
  bool has_window() const { return window != nullptr; }
  bool has_tray() const { return tray.has_value(); }
  std::optional<std::uint32_t> window_id() const { return main_window_id; }
  WindowSet& secondary_windows() { return windows; }
  const devtools::DevTools& dev_tools() const { return devtools; }

 private:
  MainWindowRef main_window() const { return {window.get(), main_window_id}; }

  AppConfig config;
  std::shared_ptr<RootView> root_view;
  zss::StyleEngine style_engine;
  bool dark = false;
  std::string theme_text;
  WindowSet windows;
  devtools::DevTools devtools;
  std::optional<devtools::PerfOverlay> perf_overlay;
  // Event times are measured from the start; the overlay samples the time between loop turns.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_turn = started;
  std::unique_ptr<widget::tree::WidgetTree> tree;
  std::optional<NodeId> root;
  render::display_list::DisplayList display_list;
  // The frame before's, from which what did not change is copied.
  render::display_list::DisplayList last_display_list;
  WindowHandle window;
  std::optional<std::uint32_t> main_window_id;
  std::unique_ptr<GpuContext> gpu;
  std::unique_ptr<gpu::renderer::Renderer> renderer;
  // The first window's glyph atlas, made while the window opens: font discovery takes as long
  // as a good part of the window's creation.
  std::future<std::shared_ptr<Guarded<text::FontAtlas>>> font_atlas_ready;
  std::optional<ShaderWarmUp> shader_warm_up;
  std::shared_ptr<SystemClipboard> clipboard;
  EventLoopProxy proxy;
  std::optional<tray::TrayHandle> tray;
  // The tray starts after the first frame is shown: its toolkit's start-up would delay that frame.
  bool tray_pending = false;
  bool tray_due = false;
  std::optional<SingleInstanceGuard> single_instance;
  a11y::FocusOrder focus_order;
  a11y::A11yTree a11y;
  Point cursor_pos;
  ClickTracker clicks;
  CursorIcon cursor_icon = CursorIcon::Default;
  double scale_factor = 1.0;
  bool active = false;
  bool visible = true;
  // Brought back with the window when it is shown again.
  bool maximized_when_hidden = false;
  bool show_pending = false;
  bool a11y_dirty = true;
  // The last frame's counts (draws, indices, commands, elements, glyphs, atlas kB): the overlay
  // and the open tools ask for the next frame only while these move, so that an idle window
  // showing them stops drawing; their times show the last frame drawn.
  std::array<std::uint64_t, 4> figure_counts{};
  bool figures_moved = true;
  // Shared with the signals' change listener, which may outlive the handler.
  std::shared_ptr<FrameReason> frame_reason = std::make_shared<FrameReason>();

  // A redraw of the shown main window for a change; nothing while it is absent or hidden.
  void request_redraw();
  // The same for running animations alone.
  void request_animation_frame() const;
  void show_window();
  void close_requested(EventLoop& loop);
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
  // Carries out what the last handlers asked of the window: a frame, the input method switched
  // on over an editor or off again, and a focus the tree let go of.
  void apply_input_requests();
  void focus_at_point(Point point);
  std::optional<NodeId> find_focusable_at(NodeId id, Point point) const;
  // The focus target of a press; `keep_focus` when it fell inside a non-modal overlay.
  std::optional<NodeId> press_target(Point point, bool& keep_focus) const;
  void hand_services_to_tree();
  // Paints the tree, the overlay and the tools, renders, and hands the frame's figures on:
  // `times` with its rebuild, layout and reason, completed here.
  // `rebuilt`: the frame rebuilt part of the tree, so no subtree is copied from the last one.
  void paint_and_render(perf::FrameTimes times, bool rebuilt);
  void record_frame_figures(const perf::FrameTimes& times, const gpu::renderer::FrameCounts& counts);
  // The time since the previous turn of the event loop joins the overlay's samples.
  // The time since the previous turn of the loop.
  std::chrono::nanoseconds sample_turn();
  // The tools' keys (F12, Ctrl+Alt+C); true when the key acted on them.
  bool devtools_key(const SDL_Event& event);
  // Pointer events the open tools take before the tree; true when the tree must not see them.
  bool devtools_pointer_move(Point position);
  bool devtools_button(const SDL_Event& event, bool pressed);
  bool devtools_wheel(const SDL_Event& event);
  // Dispatches a press, release or key and logs it in the open tools.
  bool dispatch_logged(const widget::InputEvent& event);
  // Dispatches a cursor move, counted and timed while profiling.
  bool dispatch_move(const widget::InputEvent& event);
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
