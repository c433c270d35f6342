#pragma once

#include <cstdint>

namespace qelt2::widget {

// The toolkit's cursor shapes, named after the CSS cursor keywords they stand for.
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

}  // namespace qelt2::widget
