#pragma once

#include <future>
#include <thread>
#include <vector>

namespace qelt2::app::handler {

// With an empty shader cache a software driver builds each program's code at its first draw,
// one program after another on the UI thread, and the window's first frame waits for them all.
// The warm-up draws programs of a first frame at start-up instead, each on a thread and a
// context of its own, while the UI thread opens the window and builds its tree: the window's
// draws then find the code in the driver's cache. The contexts share nothing with the window's.
class ShaderWarmUp {
 public:
  // Starts the threads for a window whose framebuffer has alpha or not: they load the driver,
  // the slow part, and wait to be told whether to draw.
  explicit ShaderWarmUp(bool alpha);
  // Once the window's context tells whether the cache is cold. Only the first call counts.
  void decide(bool draw);
  // Waits for the threads; told nothing, they end without drawing.
  ~ShaderWarmUp();
  ShaderWarmUp(const ShaderWarmUp&) = delete;
  ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

 private:
  std::promise<bool> draw_;
  bool decided_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace qelt2::app::handler
