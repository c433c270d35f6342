#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::context {

// One visited page: a line of the history menu and a crumb of the breadcrumb.
struct HistoryEntry {
  std::string page;
  std::string label;
  // One icon-font glyph.
  std::string icon;
  // The sidebar index to restore.
  std::size_t tab = 0;
  // The device or facility selected on that page.
  std::optional<json::Uuid> selected;

  bool operator==(const HistoryEntry&) const = default;
};

}  // namespace orvel_nuv::context
