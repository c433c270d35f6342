#include "qelt2/app/frame_capture.h"

#include <optional>

#include "qelt2/app/current_window.h"

namespace qelt2::app {
namespace {

std::optional<FrameSink>& sink_slot() {
  thread_local std::optional<FrameSink> slot;
  return slot;
}

}  // namespace

void capture_next_frame(FrameSink sink) {
  sink_slot() = std::move(sink);
  request_main_redraw();
}

void present_frame(GlSurface& surface) {
  if (std::optional<FrameSink> sink = std::exchange(sink_slot(), std::nullopt)) (*sink)(surface.read_back());
  surface.present();
}

}  // namespace qelt2::app
