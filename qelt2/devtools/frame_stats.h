#pragma once

#include <cstdint>
#include <string>

namespace qelt2::devtools {

// One redraw's phase times in microseconds and its counts, as the runtime measured them.
struct FrameStats {
  std::uint64_t layout_us = 0;
  std::uint64_t display_list_us = 0;
  std::uint64_t render_us = 0;
  std::uint64_t total_us = 0;
  std::uint64_t elements = 0;
  std::uint64_t draw_calls = 0;
  std::uint64_t vertices = 0;
  std::uint64_t glyphs = 0;
  std::uint64_t atlas_kb = 0;
  std::uint64_t dl_commands = 0;
  bool operator==(const FrameStats&) const = default;
};

// One input event the runtime dispatched into the tree while the tools were open.
struct EventRecord {
  std::string description;
  std::string result;
  double time_ms = 0;
  bool operator==(const EventRecord&) const = default;
};

}  // namespace qelt2::devtools
