/*
 * Brings up the main window and all that hangs on it. The order is strict: the OS window, the GL
 * surface over it, the GPU context, the renderer, and then the services the widget tree takes from
 * the renderer; only after that is the root view mounted, styled and laid out. The config's inner
 * size starts as the requested size and is overwritten with the real framebuffer size, which the
 * later steps use. A window or surface that can't be made is fatal, while a bad icon only prints a
 * message.
 */
#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "qelt2/app/current_window.h"
#include "qelt2/app/frame_capture.h"
#include "qelt2/app/handler/monitor_placement.h"
#include "qelt2/app/handler/os_window.h"
#include "qelt2/app/runtime_message.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/async_runtime/ui_waker.h"
#include "qelt2/core/fatal.h"
#include "qelt2/core/saturating.h"
#include "qelt2/gpu/image_decode.h"
#include "qelt2/signal/change_listener.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/widget.h"
#include "qelt2/window/window_config.h"
#include "qelt2/window/window_metrics.h"

namespace qelt2::app::handler {
namespace {

// SDL takes sizes as int; a value above INT32_MAX is held at that limit instead of turning
// negative.
int to_int(std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX)); }

// The main window's redraw request: signal changes ask for the next frame; a posting thread
// only wakes the loop, whose closures ask for a frame through what they change.
class RedrawRequest final : public signal::ChangeListener, public async_runtime::UiWaker {
 public:
  RedrawRequest(std::uint32_t window_id, std::shared_ptr<FrameReason> reason)
      : window_id_(window_id), reason_(std::move(reason)) {}
  void on_change() override {
    reason_->note_change();
    app::request_redraw(window_id_);
  }
  void wake() override { app::wake_loop(); }

 private:
  // An id instead of the SDL pointer, so a listener that outlives its window holds no dangling
  // pointer.
  std::uint32_t window_id_;
  std::shared_ptr<FrameReason> reason_;
};

// Reads display 0. Without any display there is no result; a failed mode or DPI query leaves that
// field at its default. The horizontal DPI is measured against 96, so 144 gives a scale of 1.5.
std::optional<MonitorInfo> primary_monitor() {
  if (SDL_GetNumVideoDisplays() < 1) return std::nullopt;
  SDL_DisplayMode mode{};
  MonitorInfo monitor;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    monitor.physical = {static_cast<std::uint32_t>(std::max(mode.w, 0)), static_cast<std::uint32_t>(std::max(mode.h, 0))};
  }
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0) monitor.scale_factor = dpi / 96.0;
  return monitor;
}

// The size comes as an argument because the caller has already run the config's own through the
// monitor placement.
window::WindowConfig main_window_config(const AppConfig& config, PixelSize size) {
  return {.title = config.title,
          .inner_size = size,
          .min_inner_size = config.min_inner_size,
          .resizable = true,
          .maximized = config.maximized,
          .decorations = config.decorations,
          .transparent = config.transparent,
          .fullscreen = fullscreen_state().get_untracked()};
}

}  // namespace

// SDL reads the GL attributes when it creates the window, so they must all be set before
// SDL_CreateWindow; setting one afterwards does not change this window.
SDL_Window* create_os_window(const window::WindowConfig& config) {
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
  // Nothing draws with depth, and a depth buffer would make the frame's code another build than
  // the start-up warm-up's.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // The warm-up's pbuffer has to be given the same alpha choice, or its framebuffer layout differs
  // from this one and the driver builds the code again.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, config.transparent ? 8 : 0);
  std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (!config.decorations) flags |= SDL_WINDOW_BORDERLESS;
  SDL_Window* window =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                       to_int(config.inner_size.width), to_int(config.inner_size.height), flags);
  if (!window) fatal(std::string("Failed to create window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window, to_int(config.min_inner_size.width),
                           to_int(config.min_inner_size.height));
  // The desktop variant covers the monitor at its current resolution instead of switching the
  // video mode.
  if (config.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  return window;
}

namespace {

// Returns the error text, or nothing on success. The surface borrows the decoded pixels, so
// `image` must live until SDL_FreeSurface; the window keeps its own copy of the icon. Rows are
// packed, four bytes a pixel: a width of 32 gives a pitch of 128.
std::optional<std::string> set_window_icon(SDL_Window* window, std::span<const std::uint8_t> bytes) {
  expected<gpu::DecodedImage, std::string> image = gpu::decode_image(bytes);
  if (!image) return image.error();
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), to_int(image->width),
                                                         to_int(image->height), 32,
                                                         to_int(image->width * 4), SDL_PIXELFORMAT_RGBA32);
  if (!icon) return std::string(SDL_GetError());
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return std::nullopt;
}

}  // namespace

// Works from its arguments alone and touches no handler state, so it can run before there is a
// window or a device.
std::shared_ptr<Guarded<text::FontAtlas>> make_font_atlas(const std::optional<std::string>& family,
                                                         std::optional<std::span<const std::uint8_t>> app_font) {
  auto atlas = std::make_shared<Guarded<text::FontAtlas>>(family);
  if (app_font) atlas->lock()->set_app_font({app_font->begin(), app_font->end()});
  return atlas;
}

// Both callbacks capture `this`, so a context must stay at the address where it was built;
// create_window keeps it behind a unique_ptr for that.
GpuContext::GpuContext(GlSurface context, PixelSize size)
    : gl(std::move(context)),
      surface(
          device, {size.width, size.height},
          [this](std::optional<gpu::ScissorRect> changed) { present_frame(gl, changed); },
          [this] { return gl.buffer_age(); }) {}

// Needs `gpu`, `scale_factor` and the physical `config.inner_size` to be set already.
void AppHandler::create_renderer() {
  const auto logical = [&](std::uint32_t physical) {
    // 1500 physical pixels at a scale of 1.5 give 1000 logical ones; the lower bound keeps a tiny
    // window from reaching 0.
    return std::max<std::uint32_t>(saturating_cast<std::uint32_t>(physical / scale_factor), 1);
  };
  // The sRGB framebuffer asked for at window creation is only a request, so the format follows
  // what the surface reports.
  const gpu::TextureFormat format = gpu->gl.srgb() ? gpu::TextureFormat::Rgba8UnormSrgb : gpu::TextureFormat::Rgba8Unorm;
  // A window made again after a hide finds its font atlas for itself.
  auto font_atlas = font_atlas_ready.valid() ? font_atlas_ready.get() : make_font_atlas(config.font_family, config.app_font);
  font_atlas->lock()->set_scale_factor(window::text_scale_factor(scale_factor));
  renderer = std::make_unique<gpu::renderer::Renderer>(gpu->device, format, config.inner_size.width,
                                                       config.inner_size.height, logical(config.inner_size.width),
                                                       logical(config.inner_size.height), std::move(font_atlas));
  renderer->set_upload_mode(config.upload_mode, gpu->device);
  renderer->init_tile_atlas();
}

// Must run after create_renderer, which makes the atlases and the image store, and before the root
// is mounted. A tree made new by a hide has none of these services until then.
void AppHandler::hand_services_to_tree() {
  tree->set_services({.text_measurer = text::make_text_measurer(renderer->font_atlas()),
                       .clipboard = clipboard,
                       .image_store = renderer->image_store(),
                       .tile_atlas = renderer->tile_atlas()});
}

PixelSize AppHandler::drawable_size() const { return handler::drawable_size(window.get()); }

void AppHandler::create_window(EventLoop& /*loop*/) {
  const PixelSize size =
      place_on_monitor(primary_monitor(), config.inner_size, config.width_fraction, config.height_fraction);
  // The GPU objects go before the window they were made for.
  renderer.reset();
  gpu.reset();
  window.reset(create_os_window(main_window_config(config, size)));
  main_window_id = SDL_GetWindowID(window.get());
  // The raw events tell when the window really took a size the window library recorded early.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  visible = true;
  if (config.window_icon) {
    if (std::optional<std::string> error = set_window_icon(window.get(), *config.window_icon)) {
      print_runtime_message("failed to set window icon: " + *error);
    }
  }
  expected<GlSurface, std::string> surface = GlSurface::create(window.get(), config.vsync);
  if (!surface) fatal("Failed to create device: " + surface.error());
  const PixelSize physical = drawable_size();
  // From here on inner_size means physical framebuffer pixels; window_event compares it with
  // drawable_size() to detect a change. Neither side goes below 1, so a window reporting no area
  // still gets a valid surface.
  config.inner_size = {std::max<std::uint32_t>(physical.width, 1), std::max<std::uint32_t>(physical.height, 1)};
  scale_factor = window_scale();
  surface->configure(config.inner_size);
  gpu = std::make_unique<GpuContext>(std::move(*surface), config.inner_size);
  // Set before the renderer is created, so the cache is in place for its programs and for the
  // question the warm-up's decision rests on.
  if (config.program_cache_dir) gpu->device.set_program_cache(*config.program_cache_dir);
  create_renderer();
  // The first frame's box program never kept here: the driver has built none of its code either.
  if (shader_warm_up) shader_warm_up->decide(gpu->device.program_cache_lacks(*renderer->pipelines().square.rect));
  hand_services_to_tree();
  active = true;
  async_runtime::record_ui_thread();
  CURRENT_WINDOW() = CurrentWindow{window.get(), *main_window_id};
  sync_fullscreen_state();
  // One object is registered in both roles; hide_window clears both registrations before the
  // window goes.
  auto redraw_request = std::make_shared<RedrawRequest>(*main_window_id, frame_reason);
  signal::set_change_listener(redraw_request);
  async_runtime::set_ui_waker(redraw_request);
  // A window made again while the tray still runs does not ask for a second one.
  tray_pending = !tray && config.tray && proxy;
  // The holder, the function in it and the widget it returns may each be empty; then nothing is
  // mounted and the rebuild loop below has no root to work on.
  if (root_view && *root_view) {
    std::unique_ptr<widget::Widget> widget = (*root_view)();
    if (widget) {
      root = tree->mount(*widget, std::nullopt);
    }
  }
  rebuild_until_settled();
  layout_tree();
  refresh_accessibility();
  // The declared windows open once; a window rebuilt after a hide opens them again.
  windows.open_pending(main_window(), gpu.get(), {config, style_engine, clipboard});
}

void AppHandler::rebuild_until_settled() {
  // Bounded like the redraw: a root whose rebuilds keep changing signals must not hang start-up.
  constexpr int MAX_ROUNDS = 8;
  // Styles run first in each round because applied changes may need styling. A tree that changes
  // once takes two rounds: style, apply with changes, style, apply with none, stop.
  for (int round = 0; root && round < MAX_ROUNDS; ++round) {
    apply_styles();
    if (!tree->apply_signal_changes()) break;
  }
}

}  // namespace qelt2::app::handler
