#include "qelt2/app/frame_capture.h"

#include "qelt2/app/current_window.h"
#include "qelt2/app/event_loop.h"

namespace qelt2::app {
namespace {

struct WaitingSink {
  FrameSink sink;
  std::optional<std::uint32_t> window_id;
};

std::optional<WaitingSink>& sink_slot() {
  thread_local std::optional<WaitingSink> slot;
  return slot;
}

// No id names whichever window is the main one when the frame comes.
std::optional<std::uint32_t> resolved(std::optional<std::uint32_t> window_id) {
  if (window_id) return window_id;
  if (const std::optional<CurrentWindow>& main = CURRENT_WINDOW()) return main->id;
  return std::nullopt;
}

}  // namespace

void capture_next_frame(FrameSink sink, std::optional<std::uint32_t> window_id) {
  sink_slot() = WaitingSink{std::move(sink), window_id};
  if (window_id) {
    request_redraw(*window_id);
  } else {
    request_main_redraw();
  }
}

void present_frame(GlSurface& surface, std::optional<gpu::ScissorRect> changed, std::optional<std::uint32_t> window_id) {
  std::optional<WaitingSink>& slot = sink_slot();
  const std::optional<std::uint32_t> awaited = slot ? resolved(slot->window_id) : std::nullopt;
  if (!awaited || awaited != resolved(window_id)) {
    surface.present(changed);
    return;
  }
  // Read while the buffer still holds the frame; handed over once it is on screen.
  FramePixels frame = surface.read_back();
  FrameSink sink = std::move(std::exchange(slot, std::nullopt)->sink);
  surface.present(changed);
  sink(std::move(frame));
}

}  // namespace qelt2::app
