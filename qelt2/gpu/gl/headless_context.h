#pragma once

#include <memory>
#include <string>

#include "qelt2/core/expected.h"

namespace qelt2::gpu::gl {

// A GL context without any window or pbuffer (EGL surfaceless), made current on this thread:
// OpenGL 3.3 core where the driver offers it, else OpenGL ES 3.0 (or that one only, on request).
class HeadlessContext {
 public:
  enum class Api { DesktopOrEs, EsOnly };
  static qelt2::expected<std::unique_ptr<HeadlessContext>, std::string> create(Api api = Api::DesktopOrEs);
  void make_current() const;
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

 private:
  HeadlessContext(void* display, void* context) : display_(display), context_(context) {}
  void* display_;
  void* context_;
};

}  // namespace qelt2::gpu::gl
