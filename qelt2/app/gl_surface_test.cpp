#include "qelt2/app/gl_surface.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstdint>
#include <cstdlib>

#include "qelt2/app/handler/os_window.h"
#include "qelt2/testing/shared_loop.h"
#include "qelt2/testing/wait_until.h"

namespace qelt2::app {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

void fill(float r, float g, float b) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

// What the window shows at the probes (top-down), as 0xRRGGBB.
struct Shown {
  std::uint32_t inside = 0, left = 0, below = 0, far = 0;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << std::hex << "inside " << s.inside << " left " << s.left << " below " << s.below << " far " << s.far
             << std::dec;
}

Shown shown_on_screen() {
  Display* display = glXGetCurrentDisplay();
  XImage* image = XGetImage(display, glXGetCurrentDrawable(), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  const auto at = [&](int x, int y) {
    return static_cast<std::uint32_t>(XGetPixel(image, x, y) & (image->red_mask | image->green_mask | image->blue_mask));
  };
  const Shown shown{at(10, 6), at(7, 6), at(10, 16), at(40, 30)};
  XDestroyImage(image);
  return shown;
}

bool offers(const char* extension) {
  Display* display = glXGetCurrentDisplay();
  return epoxy_has_glx_extension(display, DefaultScreen(display), extension);
}

// Where the window system cannot tell what a swapped-in buffer holds but can copy part of the
// back buffer onto the window (a software rasteriser on a virtual X server), a frame is copied
// instead of swapped, and only what changed: the rest of the window keeps the frame before. After
// the window system lost the window's content, the next frame shows all of it. Other windows on
// the display may cover this one for a while, so each round draws and looks again.
TEST(GlSurface, WithoutABufferAgeAFrameCopiesOnlyWhatChangedOntoTheWindow) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  auto& loop = testing::shared_loop();
  ASSERT_TRUE(loop.has_value()) << loop.error();
  SDL_Window* window =
      handler::create_os_window({.title = "present", .inner_size = {kWidth, kHeight}, .min_inner_size = {1, 1}});
  {
    auto surface = GlSurface::create(window, false);
    ASSERT_TRUE(surface.has_value()) << surface.error();
    if (offers("GLX_EXT_buffer_age") || !offers("GLX_MESA_copy_sub_buffer")) {
      SDL_DestroyWindow(window);
      GTEST_SKIP() << "the window system swaps buffers";
    }
    constexpr std::uint32_t red = 0xff0000, blue = 0x0000ff, green = 0x00ff00;
    const Shown partly{blue, red, red, red};
    Shown seen;
    EXPECT_TRUE(qelt2::testing::wait_until([&] {
      fill(1, 0, 0);
      surface->present(gpu::ScissorRect{0, 0, kWidth, kHeight});
      fill(0, 0, 1);
      surface->present(gpu::ScissorRect{8, 4, 16, 12});
      surface->present(std::nullopt);
      glFinish();
      seen = shown_on_screen();
      return seen == partly;
    })) << seen;
    EXPECT_EQ(surface->buffer_age(), 1u) << "the back buffer keeps the frames copied from it";
    const Shown all{green, green, green, green};
    EXPECT_TRUE(qelt2::testing::wait_until([&] {
      fill(0, 1, 0);
      surface->screen_lost();
      surface->present(gpu::ScissorRect{0, 0, 1, 1});
      glFinish();
      seen = shown_on_screen();
      return seen == all;
    })) << seen;
  }
  SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace qelt2::app
