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

// The display, when the window draws through GLX and GLX offers the extension. Only an X11
// window draws through GLX; elsewhere the window library uses EGL.
Display* glx_offering(const char* extension) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11" ||
      SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
    return nullptr;
  }
  Display* display = glXGetCurrentDisplay();
  if (display == nullptr || glXGetCurrentDrawable() == 0 ||
      !epoxy_has_glx_extension(display, DefaultScreen(display), extension)) {
    return nullptr;
  }
  return display;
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
  copies_ = !glx_offering("GLX_EXT_buffer_age") && glx_offering("GLX_MESA_copy_sub_buffer");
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
      srgb_framebuffer_(other.srgb_framebuffer_),
      copies_(other.copies_),
      swapped_(other.swapped_),
      screen_lost_(other.screen_lost_) {}

GlSurface::~GlSurface() {
  if (context_ && owns_context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void GlSurface::make_current() const { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GlSurface::configure(PixelSize size) {
  const PixelSize next{std::max<std::uint32_t>(size.width, 1), std::max<std::uint32_t>(size.height, 1)};
  // The window system takes a new size of the window's buffer at a swap: without one, the next
  // frame would be drawn into the buffer of the old size.
  if (copies_ && next != size_) swap();
  size_ = next;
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

void GlSurface::present(std::optional<gpu::ScissorRect> changed) {
  // A window that took another size than the frame's is swapped, as a copy could lie outside
  // the buffer it has now; the resize that follows redraws all of it.
  if (!copies_ || window_size() != size_) {
    swap();
    return;
  }
  swapped_ = false;
  if (std::exchange(screen_lost_, false)) changed = gpu::ScissorRect{0, 0, size_.width, size_.height};
  if (!changed) return;
  // GLX counts rows from the bottom.
  const std::uint32_t left = std::min(changed->x, size_.width);
  const std::uint32_t right = std::min(size_.width, changed->x + changed->width);
  const std::uint32_t top = std::min(changed->y, size_.height);
  const std::uint32_t bottom = std::min(size_.height, changed->y + changed->height);
  glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), static_cast<int>(left),
                       static_cast<int>(size_.height - bottom), static_cast<int>(right - left),
                       static_cast<int>(bottom - top));
}

void GlSurface::swap() {
  SDL_GL_SwapWindow(window_);
  swapped_ = true;
}

PixelSize GlSurface::window_size() const {
  Window root = 0;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(glXGetCurrentDisplay(), glXGetCurrentDrawable(), &root, &x, &y, &width, &height, &border, &depth))
    return {};
  return {width, height};
}

std::uint32_t GlSurface::buffer_age() const {
  // Unless a frame was swapped, the back buffer is never swapped away: it holds the last frame.
  if (copies_) return swapped_ ? 0 : 1;
  Display* display = glx_offering("GLX_EXT_buffer_age");
  if (display == nullptr) return 0;
  unsigned int age = 0;
  glXQueryDrawable(display, glXGetCurrentDrawable(), GLX_BACK_BUFFER_AGE_EXT, &age);
  return age;
}

}  // namespace qelt2::app
