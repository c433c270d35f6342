#include "qelt2/app/gl_surface.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace qelt2::app {
namespace {

struct GlProfile {
  int mask;
  int major;
  int minor;
};

constexpr GlProfile kProfiles[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

bool framebuffer_is_srgb() {
  if (epoxy_is_desktop_gl()) glEnable(GL_FRAMEBUFFER_SRGB);
  GLint encoding = GL_LINEAR;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, epoxy_is_desktop_gl() ? GL_BACK_LEFT : GL_BACK,
                                        GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
  return encoding == GL_SRGB;
}

}  // namespace

expected<GlSurface, std::string> GlSurface::create(SDL_Window* window, bool vsync) {
  std::string errors;
  for (const GlProfile& profile : kProfiles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile.mask);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile.minor);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      if (!errors.empty()) errors += "; ";
      errors += SDL_GetError();
      continue;
    }
    GlSurface surface(window, context, true);
    surface.set_up(vsync);
    return surface;
  }
  return unexpected(std::move(errors));
}

expected<GlSurface, std::string> GlSurface::share_with(SDL_Window* window, bool vsync) const {
  if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context_)) != 0) {
    std::string error = SDL_GetError();
    // The previous drawable stays the target.
    make_current();
    return unexpected(std::move(error));
  }
  GlSurface surface(window, context_, false);
  surface.set_up(vsync);
  return surface;
}

void GlSurface::set_up(bool vsync) {
  // Adaptive vsync where offered, else plain vsync; without vsync, immediate.
  if (!vsync || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  srgb_framebuffer_ = framebuffer_is_srgb();
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  configure({static_cast<std::uint32_t>(std::max(width, 1)), static_cast<std::uint32_t>(std::max(height, 1))});
}

GlSurface::GlSurface(GlSurface&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      context_(std::exchange(other.context_, nullptr)),
      owns_context_(std::exchange(other.owns_context_, false)),
      size_(other.size_),
      srgb_framebuffer_(other.srgb_framebuffer_) {}

GlSurface::~GlSurface() {
  if (context_ && owns_context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void GlSurface::make_current() const { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GlSurface::configure(PixelSize size) {
  size_ = {std::max<std::uint32_t>(size.width, 1), std::max<std::uint32_t>(size.height, 1)};
  glViewport(0, 0, static_cast<GLsizei>(size_.width), static_cast<GLsizei>(size_.height));
}

FramePixels GlSurface::read_back() const {
  FramePixels frame{size_.width, size_.height, std::vector<std::uint8_t>(std::size_t{size_.width} * size_.height * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, static_cast<GLsizei>(size_.width), static_cast<GLsizei>(size_.height), GL_RGBA,
               GL_UNSIGNED_BYTE, frame.rgba.data());
  // GL rows start at the bottom.
  const std::size_t row = std::size_t{size_.width} * 4;
  for (std::uint32_t y = 0; y < size_.height / 2; ++y) {
    std::swap_ranges(frame.rgba.begin() + y * row, frame.rgba.begin() + (y + 1) * row,
                     frame.rgba.begin() + (size_.height - 1 - y) * row);
  }
  return frame;
}

void GlSurface::present() { SDL_GL_SwapWindow(window_); }

std::uint32_t GlSurface::buffer_age() const {
  // Only an X11 window draws through GLX; elsewhere the window library uses EGL.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11" ||
      SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
    return 0;
  }
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0 ||
      !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_EXT_buffer_age")) {
    return 0;
  }
  unsigned int age = 0;
  glXQueryDrawable(display, drawable, GLX_BACK_BUFFER_AGE_EXT, &age);
  return age;
}

}  // namespace qelt2::app
