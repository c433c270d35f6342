#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qelt2::widget {

// The payload of a drag and drop.
struct DragData {
  std::string drag_type;
  std::string payload;
  std::uint64_t source_id = 0;  // the NodeId that started the drag
  std::optional<std::string> label;
  bool operator==(const DragData&) const = default;
};

}  // namespace qelt2::widget
