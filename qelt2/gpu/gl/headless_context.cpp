/*
 * Creates a GL context without a window, on EGL's surfaceless platform and optionally with a small
 * sRGB pbuffer as its default framebuffer. Creation goes from display to extension checks, config,
 * context and surface, and ends with the context current on the calling thread. Each step that
 * fails returns a message instead of a context.
 */
#include "qelt2/gpu/gl/headless_context.h"

#include <array>
#include <cstring>

#include <epoxy/egl.h>

namespace qelt2::gpu::gl {

namespace {

// Matches whole names only: a hit must start the list or follow a space, and end at a space or the
// list's end. A longer name that merely begins with `name` is passed over and the search goes on.
// A null list has no extensions.
bool has_extension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const std::size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
    if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

// Desktop GL is tried first if allowed, and a failure falls through to ES. eglBindAPI decides
// which kind eglCreateContext makes, so it precedes each attempt.
EGLContext create_context(EGLDisplay display, EGLConfig config, HeadlessContext::Api api) {
  const EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  if (api == HeadlessContext::Api::DesktopOrEs && eglBindAPI(EGL_OPENGL_API)) {
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, desktop);
    if (context != EGL_NO_CONTEXT) return context;
  }
  const EGLint es[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return EGL_NO_CONTEXT;
  return eglCreateContext(display, config, EGL_NO_CONTEXT, es);
}

// The first 8-bit pbuffer config with exactly the alpha asked for: configs come sorted with the
// most colour bits first, so asking for no alpha would otherwise get a config with alpha.
EGLConfig pbuffer_config(EGLDisplay display, bool alpha) {
  // EGL treats these sizes as minimums, so deeper configs can match too; the loop below picks out
  // the exact ones.
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                           EGL_NONE};
  std::array<EGLConfig, 64> configs{};
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, configs.data(), configs.size(), &count)) return EGL_NO_CONFIG_KHR;
  for (EGLint i = 0; i < count; ++i) {
    EGLint red = 0, alpha_size = 0;
    eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red);
    eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &alpha_size);
    if (red == 8 && alpha_size == (alpha ? 8 : 0)) return configs[i];
  }
  return EGL_NO_CONFIG_KHR;
}

EGLSurface create_pbuffer(EGLDisplay display, EGLConfig config) {
  // With the sRGB colour space GL can encode linear colours when drawing into the pbuffer.
  const EGLint attributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_GL_COLORSPACE_KHR, EGL_GL_COLORSPACE_SRGB_KHR,
                               EGL_NONE};
  return eglCreatePbufferSurface(display, config, attributes);
}

qelt2::expected<EGLDisplay, std::string> surfaceless_display() {
  // Without a display, the query lists the client extensions, which tell whether the platform can
  // be asked for at all.
  if (!has_extension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
    return qelt2::unexpected(std::string("EGL_MESA_platform_surfaceless is not offered"));
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    return qelt2::unexpected(std::string("no surfaceless EGL display"));
  }
  return display;
}

}  // namespace

// A successful probe leaves the display initialised; create may initialise it again, which EGL
// permits.
bool HeadlessContext::open_display() { return surfaceless_display().has_value(); }

qelt2::expected<std::unique_ptr<HeadlessContext>, std::string> HeadlessContext::create(Api api,
                                                                                      std::optional<Pbuffer> pbuffer) {
  const auto opened = surfaceless_display();
  if (!opened) return qelt2::unexpected(opened.error());
  EGLDisplay display = *opened;
  const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
  if (!has_extension(extensions, "EGL_KHR_surfaceless_context") ||
      !has_extension(extensions, "EGL_KHR_no_config_context")) {
    return qelt2::unexpected(std::string("EGL display cannot make surfaceless contexts"));
  }
  // Without a pbuffer the context is made with no config, which is why that extension is required
  // above.
  EGLConfig config = EGL_NO_CONFIG_KHR;
  if (pbuffer) {
    if (!has_extension(extensions, "EGL_KHR_gl_colorspace")) {
      return qelt2::unexpected(std::string("EGL display has no sRGB pbuffers"));
    }
    config = pbuffer_config(display, pbuffer->alpha);
    if (config == EGL_NO_CONFIG_KHR) return qelt2::unexpected(std::string("no 8-bit pbuffer config"));
  }
  EGLContext context = create_context(display, config, api);
  if (context == EGL_NO_CONTEXT) return qelt2::unexpected(std::string("no GL 3.3 or GL ES 3.0 context"));
  EGLSurface surface = pbuffer ? create_pbuffer(display, config) : EGL_NO_SURFACE;
  // The context is unusable if it cannot be made current, so surface and context are destroyed
  // here; no HeadlessContext exists yet to do it.
  if ((pbuffer && surface == EGL_NO_SURFACE) || !eglMakeCurrent(display, surface, surface, context)) {
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
    return qelt2::unexpected(std::string(pbuffer ? "no pbuffer to draw into" : "no GL 3.3 or GL ES 3.0 context"));
  }
  return std::unique_ptr<HeadlessContext>(new HeadlessContext(display, context, surface));
}

void HeadlessContext::make_current() const { eglMakeCurrent(display_, surface_, surface_, context_); }

HeadlessContext::~HeadlessContext() {
  // EGL puts off destroying a context or surface that is still current, so the thread lets go of
  // it first. This releases whichever context is current on the thread, so another one in use
  // there needs make_current again.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  // The display stays initialised: EGL shares it with every other context of the process.
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  eglDestroyContext(display_, context_);
}

}  // namespace qelt2::gpu::gl
