#pragma once

#include <cstdint>
#include <string_view>

namespace qelt2::widget {

// What became of an event routed into the tree; Captured when the node holding the pointer
// capture took it (or a press made a node take the capture).
enum class DispatchOutcome : std::uint8_t { Ignored = 0, Handled = 1, Captured = 2 };

constexpr std::string_view outcome_name(DispatchOutcome outcome) {
  switch (outcome) {
    case DispatchOutcome::Handled:
      return "Handled";
    case DispatchOutcome::Captured:
      return "Captured";
    case DispatchOutcome::Ignored:
      break;
  }
  return "Ignored";
}

}  // namespace qelt2::widget
