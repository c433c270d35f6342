#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "qelt2/app/tray/tray_config.h"
#include "qelt2/app/user_event.h"
#include "qelt2/core/expected.h"

namespace qelt2::app::tray {

// The running tray thread. Destroying a handle that still holds its thread stops the tray.
class TrayHandle {
 public:
  TrayHandle(std::thread thread, std::shared_ptr<const std::atomic<bool>> icon_shown)
      : thread_(std::move(thread)), icon_shown_(std::move(icon_shown)) {}
  TrayHandle(TrayHandle&&) noexcept = default;
  TrayHandle& operator=(TrayHandle&& other) noexcept;
  ~TrayHandle();

  // Quits the tray's main loop from an idle callback and waits for the thread to end.
  void stop();
  bool running() const { return thread_.joinable(); }
  // Whether the desktop's tray host shows the icon now; from any thread.
  bool icon_shown() const { return icon_shown_ && icon_shown_->load(); }

 private:
  std::thread thread_;
  std::shared_ptr<const std::atomic<bool>> icon_shown_;
};

// Starts "qelt2-tray" (GTK main loop, icon and menu) and waits up to 5 seconds for it to come
// up. Menu choices reach `proxy` as user events. The error is printable; the program goes on.
expected<TrayHandle, std::string> spawn_tray(TrayConfig config, EventLoopProxy proxy);

inline void stop_tray(TrayHandle& handle) { handle.stop(); }

// `spawn_tray` as window creation uses it: a failure is printed as
// "[qelt2] system tray unavailable: {}" and the program goes on without a tray.
std::optional<TrayHandle> start_tray(TrayConfig config, EventLoopProxy proxy);

}  // namespace qelt2::app::tray
