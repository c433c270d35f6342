#pragma once

#include <memory>
#include <string>

#include "qelt2/core/expected.h"
#include "qelt2/widget/clipboard.h"

namespace qelt2::app {

// The window system's clipboard (X11 selections or the Wayland data device) through the window
// library; UI thread only, after the event loop started.
class SystemClipboard final : public widget::Clipboard {
 public:
  // Fails when the window system is not up.
  static expected<std::shared_ptr<SystemClipboard>, std::string> open();

  expected<std::string, std::string> text() override;
  expected<void, std::string> set_text(std::string_view text) override;

 private:
  SystemClipboard() = default;
};

}  // namespace qelt2::app
