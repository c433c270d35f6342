#pragma once

#include "qelt2/widgets/map/mercator.h"

namespace orvel_nuv::context {

// Where a map looks while nothing on it has a place.
inline constexpr qelt2::widgets::map::LatLon MAP_HOME{53.2144, 63.6246};

}  // namespace orvel_nuv::context
