#include "qelt2/app/handler/shader_warm_up.h"

#include <epoxy/gl.h>

#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/gl/headless_context.h"
#include "qelt2/gpu/renderer/pipelines.h"
#include "qelt2/gpu/renderer/program_warm_up.h"

namespace qelt2::app::handler {

namespace {

using render::batcher::BatchKind;

// A first screen's text and images, under no rounded clip. The UI thread builds the box
// program itself meanwhile: a frame's first batch is nearly always a box.
constexpr BatchKind WARMED_KINDS[] = {BatchKind::Text, BatchKind::Image};

void warm_up(BatchKind kind, bool alpha, std::shared_future<bool> draw) {
  using gpu::gl::HeadlessContext;
  if (!HeadlessContext::open_display() || !draw.get()) return;
  const auto context = HeadlessContext::create(HeadlessContext::Api::DesktopOrEs, HeadlessContext::Pbuffer{alpha});
  if (!context) return;
  gpu::gl::GlDevice device;
  const auto pipelines = gpu::renderer::Pipelines::create(device, gpu::TextureFormat::Rgba8UnormSrgb);
  gpu::renderer::warm_up_program(device, pipelines, kind, device.framebuffer_view({16, 16}));
  glFinish();
}

}  // namespace

ShaderWarmUp::ShaderWarmUp(bool alpha) {
  const auto draw = draw_.get_future().share();
  for (const BatchKind kind : WARMED_KINDS) threads_.emplace_back(warm_up, kind, alpha, draw);
}

void ShaderWarmUp::decide(bool draw) {
  if (decided_) return;
  decided_ = true;
  draw_.set_value(draw);
}

ShaderWarmUp::~ShaderWarmUp() {
  decide(false);
  for (auto& thread : threads_) thread.join();
}

}  // namespace qelt2::app::handler
