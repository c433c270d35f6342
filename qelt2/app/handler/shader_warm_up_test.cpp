#include "qelt2/app/handler/shader_warm_up.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "qelt2/app/gl_surface.h"
#include "qelt2/app/handler/os_window.h"
#include "qelt2/testing/shared_loop.h"
#include "qelt2/gpu/gl/headless_context.h"

namespace qelt2::app::handler {
namespace {

// What decides which code the driver builds for a draw into framebuffer 0.
struct Layout {
  GLint red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0, encoding = 0;
  bool operator==(const Layout&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Layout& l) {
  return out << "rgba " << l.red << l.green << l.blue << l.alpha << " depth " << l.depth << " stencil " << l.stencil
             << " encoding 0x" << std::hex << l.encoding << std::dec;
}

GLint attachment(GLenum buffer, GLenum name) {
  GLint value = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, buffer, name, &value);
  return value;
}

// A missing depth or stencil buffer reads as an attachment of type GL_NONE.
GLint size_of(GLenum buffer, GLenum name) {
  return attachment(buffer, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE ? 0 : attachment(buffer, name);
}

Layout current_framebuffer() {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  GLint draw_buffer = GL_BACK;
  glGetIntegerv(GL_DRAW_BUFFER, &draw_buffer);
  const GLenum color = draw_buffer == GL_FRONT ? GL_FRONT_LEFT : GL_BACK_LEFT;
  return {attachment(color, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE),
          attachment(color, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE),
          attachment(color, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE),
          attachment(color, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE),
          size_of(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE),
          size_of(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE),
          attachment(color, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING)};
}

// On a thread of its own, as the warm-up makes it, so that the window's context stays current here.
std::optional<Layout> pbuffer_layout(bool alpha) {
  std::optional<Layout> layout;
  std::thread([&] {
    using gpu::gl::HeadlessContext;
    const auto context = HeadlessContext::create(HeadlessContext::Api::DesktopOrEs, HeadlessContext::Pbuffer{alpha});
    if (context) layout = current_framebuffer();
  }).join();
  return layout;
}

// The warm-up only helps while its draws go into a framebuffer laid out as the window's: any
// difference, a depth buffer the window alone has for one, makes the driver build the window's
// code again.
TEST(ShaderWarmUp, ItsPbufferIsLaidOutAsTheWindowsFramebuffer) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  auto& loop = app::testing::shared_loop();
  ASSERT_TRUE(loop.has_value()) << loop.error();
  SDL_Window* window = create_os_window({.title = "warm-up", .inner_size = {64, 48}, .min_inner_size = {1, 1}});
  {
    auto surface = GlSurface::create(window, false);
    ASSERT_TRUE(surface.has_value()) << surface.error();
    const Layout window_layout = current_framebuffer();
    EXPECT_EQ(window_layout.alpha, 0);
    EXPECT_EQ(window_layout.encoding, GL_SRGB);
    const auto pbuffer = pbuffer_layout(false);
    ASSERT_TRUE(pbuffer.has_value());
    EXPECT_EQ(*pbuffer, window_layout);
    const auto with_alpha = pbuffer_layout(true);
    ASSERT_TRUE(with_alpha.has_value());
    EXPECT_EQ(with_alpha->alpha, 8);
  }
  SDL_DestroyWindow(window);
}

// Its threads end whether it is told to draw, told not to, or told nothing before it goes.
TEST(ShaderWarmUp, ItsThreadsEndHoweverItIsDecided) {
  for (const std::optional<bool> draw : {std::optional<bool>(), std::optional(false), std::optional(true)}) {
    ShaderWarmUp warm_up(false);
    if (!draw) continue;
    warm_up.decide(*draw);
    warm_up.decide(!*draw);  // a second answer changes nothing
  }
}

}  // namespace
}  // namespace qelt2::app::handler
