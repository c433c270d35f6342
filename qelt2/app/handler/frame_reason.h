#pragma once

#include <utility>

namespace qelt2::app::handler {

// Whether only running animations asked for the main window's next frame, or something else did
// too since the last frame. A frame that writes newly arrived tiles is no animation frame either:
// the map's tick asks for it as it asks for its animations' steps.
class FrameReason {
 public:
  // On the UI thread: input, a signal change, a pending effect, a loading image and the like.
  void note_change() { changed_ = true; }
  // At a frame's start: what asks for a frame while it is made counts for the next one.
  bool start_frame() { return !std::exchange(changed_, false); }

 private:
  bool changed_ = true;
};

}  // namespace qelt2::app::handler
