#pragma once

#include <atomic>
#include <utility>

namespace qelt2::app::handler {

// Why the main window's next frame is due: only running animations asked for it, or something
// else did too since the last frame (input, a signal change, a pending effect, a loading image,
// a posted task such as a tile's arrival).
class FrameReason {
 public:
  // On the UI thread: something other than the animations' tick asked for a frame.
  void note_change() { changed_ = true; }
  // From any thread, as a posted task wakes the loop.
  void note_post() { posted_.store(true); }
  // Before the tasks run: what they change is drawn by the next frame.
  void take_posts() {
    if (posted_.exchange(false)) changed_ = true;
  }
  // At a frame's start: whether only running animations asked for it. A post not yet taken counts
  // too, since its wake may have come after its task already ran.
  bool start_frame() { return !std::exchange(changed_, false) && !posted_.load(); }

 private:
  bool changed_ = true;
  std::atomic<bool> posted_{false};
};

}  // namespace qelt2::app::handler
