#pragma once

// Test support: a clipboard held in memory, which can be made to fail.

#include <string>
#include <string_view>

#include "qelt2/widget/clipboard.h"

namespace qelt2::widgets::text_edit::testing {

class MemoryClipboard final : public widget::Clipboard {
 public:
  expected<std::string, std::string> text() override {
    if (failing) return unexpected(std::string("no owner"));
    return content;
  }
  expected<void, std::string> set_text(std::string_view text) override {
    if (failing) return unexpected(std::string("no owner"));
    content = text;
    ++writes;
    return {};
  }

  std::string content;
  int writes = 0;
  bool failing = false;
};

}  // namespace qelt2::widgets::text_edit::testing
