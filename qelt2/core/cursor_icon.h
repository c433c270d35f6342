#pragma once

#include <cstdint>

namespace qelt2 {

// The pointer shapes a node can ask for, named after the CSS cursor keywords.
enum class CursorIcon : std::uint8_t {
  Default = 0,
  Pointer,
  Text,
  Grab,
  Grabbing,
  Move,
  NotAllowed,
  Crosshair,
  ColResize,
  RowResize,
  NwResize,
  NeResize,
  SeResize,
  SwResize,
  NResize,
  EResize,
  SResize,
  WResize,
};

}  // namespace qelt2
