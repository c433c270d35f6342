#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "qelt2/signal/signal.h"

namespace qelt2::signal {

// The change callback of a text field bound to a text signal: the new text is copied and
// written from whatever thread the field calls it on.
inline std::function<void(std::string_view)> bind_text(Signal<std::string> target) {
  return [target](std::string_view text) { target.set_anywhere(std::string(text)); };
}

}  // namespace qelt2::signal
