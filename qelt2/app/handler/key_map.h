#pragma once

#include <SDL_scancode.h>

#include "qelt2/widget/key.h"

namespace qelt2::app::handler {

// The toolkit's key for a physical key; keys without one are Unknown with the scancode.
widget::Key map_key_code(SDL_Scancode code);

}  // namespace qelt2::app::handler
