#pragma once

#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace qelt2::widget {

// The system clipboard as text widgets use it; errors carry the platform's text.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual expected<std::string, std::string> text() = 0;
  virtual expected<void, std::string> set_text(std::string_view text) = 0;
};

}  // namespace qelt2::widget
