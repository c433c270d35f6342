#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qelt2/core/expected.h"

namespace qelt2::gpu::gl {

// A GL context without any window (EGL surfaceless), made current on this thread: OpenGL 3.3
// core where the driver offers it, else OpenGL ES 3.0 (or that one only, on request).
class HeadlessContext {
 public:
  enum class Api { DesktopOrEs, EsOnly };
  // Framebuffer 0 of a context with a small sRGB-capable 8-bit pbuffer, laid out as a window's
  // framebuffer is, with or without alpha; without one framebuffer 0 is incomplete.
  struct Pbuffer {
    bool alpha = false;
  };
  static qelt2::expected<std::unique_ptr<HeadlessContext>, std::string> create(
      Api api = Api::DesktopOrEs, std::optional<Pbuffer> pbuffer = std::nullopt);
  // Loads the driver and opens the display that contexts are made on, the slow part of a first
  // `create`; false when there is none.
  static bool open_display();
  void make_current() const;
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

 private:
  HeadlessContext(void* display, void* context, void* surface)
      : display_(display), context_(context), surface_(surface) {}
  void* display_;
  void* context_;
  void* surface_;
};

}  // namespace qelt2::gpu::gl
