#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qelt2/app/builder.h"
#include "qelt2/app/gl_surface.h"
#include "qelt2/app/handler/secondary_clicks.h"
#include "qelt2/app/handler/window_handle.h"
#include "qelt2/core/color.h"
#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/gl/window_surface.h"
#include "qelt2/gpu/renderer/renderer.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/clipboard.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/zss/style_engine.h"

union SDL_Event;

namespace qelt2::app::handler {

// A declared window beside the main one: its own framebuffer over the main window's GL
// context (so the GPU device is shared), its own renderer, tree, copy of the styles and input
// state. Not movable: the surface presents through it.
class SecondaryWindow {
 public:
  // What opening takes from the main window and the builder.
  struct Shared {
    const GlSurface& context;
    gpu::gl::GlDevice& device;
    const AppConfig& config;
    const zss::StyleEngine& style_engine;
    std::shared_ptr<widget::Clipboard> clipboard;
  };

  // Brings up the surface and renderer, builds the root from the declaration's root view, styles
  // it and lays it out for the window's size. The GL context is left current on this window.
  SecondaryWindow(WindowHandle window, DeclaredWindow declared, const Shared& shared);
  SecondaryWindow(const SecondaryWindow&) = delete;
  SecondaryWindow& operator=(const SecondaryWindow&) = delete;
  ~SecondaryWindow();

  // Keyboard, pointer, wheel and button input of this window; everything else is ignored.
  void input_event(const SDL_Event& event);
  // The window's framebuffer changed size; the next frame lays out for it.
  void resized(gpu::gl::GlDevice& device, PixelSize physical);
  // Rebuilds, restyles, lays out, paints and presents one frame.
  void redraw(gpu::gl::GlDevice& device, const Color& clear_color);

  std::uint32_t id() const { return id_; }
  SDL_Window* window() const { return window_.get(); }
  // What opened the window, to open it again.
  const DeclaredWindow& declared() const { return declared_; }
  PixelSize size() const { return size_; }
  double scale_factor() const { return scale_factor_; }
  widget::tree::WidgetTree& tree() { return *tree_; }

 private:
  void rebuild_until_settled();
  void layout_tree();
  widget::tree::layout::Size logical_size() const;
  bool dispatch(const widget::InputEvent& event);
  void request_redraw() const;
  void key_down(const SDL_Event& event);
  void key_up(const SDL_Event& event);
  void pointer_moved(Point position);
  Point button_position(const SDL_Event& event) const;
  void button_pressed(const SDL_Event& event);
  void button_released(const SDL_Event& event);

  WindowHandle window_;
  std::uint32_t id_ = 0;
  DeclaredWindow declared_;
  double scale_factor_ = 1.0;
  PixelSize size_;
  GlSurface gl_;
  gpu::gl::WindowSurface surface_;
  std::unique_ptr<gpu::renderer::Renderer> renderer_;
  std::unique_ptr<widget::tree::WidgetTree> tree_;
  std::optional<NodeId> root_;
  zss::StyleEngine style_engine_;
  render::display_list::DisplayList display_list_;
  std::optional<Point> pointer_;
  SecondaryClicks clicks_;
};

}  // namespace qelt2::app::handler
