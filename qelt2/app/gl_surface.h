#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qelt2/app/builder.h"
#include "qelt2/core/expected.h"
#include "qelt2/gpu/types.h"

struct SDL_Window;

namespace qelt2::app {

// RGBA8 rows from the top, as the window shows them.
struct FramePixels {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;
};

// The window's OpenGL context (3.3 core, else ES 3.0) and its default framebuffer, which is
// the presentation surface. Frames are shown by swapping the buffers; where the window system
// does not tell what a swapped-in buffer holds but can copy part of the back buffer onto the
// window (GLX_MESA_copy_sub_buffer, as a software rasteriser offers), by copying only what
// changed: the back buffer then keeps every frame.
class GlSurface {
 public:
  // Makes the context current on the calling thread; the error text when no profile works.
  static expected<GlSurface, std::string> create(SDL_Window* window, bool vsync);
  // Another window's framebuffer over this surface's context, which stays this surface's.
  // The window must have been opened with the same GL attributes. Leaves it current; the
  // error text when the context cannot draw to that window.
  expected<GlSurface, std::string> share_with(SDL_Window* window, bool vsync) const;
  GlSurface(GlSurface&& other) noexcept;
  GlSurface& operator=(GlSurface&&) = delete;
  ~GlSurface();

  // Sets the drawable size of the next frames.
  void configure(PixelSize size);
  // Draws go to this window from here on: every window's frame starts with it.
  void make_current() const;
  // The window's framebuffer encodes writes to sRGB.
  bool srgb() const { return srgb_framebuffer_; }
  // The frame drawn so far, read back before it is presented.
  FramePixels read_back() const;
  // `changed` (top-down, none: nothing) covers what differs from what the window shows.
  void present(std::optional<gpu::ScissorRect> changed);
  // How many frames ago the buffer now drawn into was presented, where the window system tells
  // (GLX_EXT_buffer_age), 1 when frames are copied onto the window; 0 when unknown.
  std::uint32_t buffer_age() const;
  // The window system lost what the window showed (an expose): the next frame shows all of it.
  void screen_lost() { screen_lost_ = true; }

 private:
  GlSurface(SDL_Window* window, void* context, bool owns_context)
      : window_(window), context_(context), owns_context_(owns_context) {}
  // With the context current on the window: vsync choice, sRGB check, drawable size.
  void set_up(bool vsync);
  void swap();
  // The current window's size as the X server has it.
  PixelSize window_size() const;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool owns_context_ = false;
  PixelSize size_;
  bool srgb_framebuffer_ = false;
  // Frames are copied onto the window instead of swapped; the last one was swapped all the same.
  bool copies_ = false;
  bool swapped_ = false;
  bool screen_lost_ = false;
};

}  // namespace qelt2::app
