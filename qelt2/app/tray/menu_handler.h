#pragma once

#include <functional>
#include <string>

namespace qelt2::app::tray {

using MenuHandler = std::function<void(std::string id)>;

// The process-wide receiver of menu activations; an empty handler ignores them.
void set_menu_handler(MenuHandler handler);

// Called on the tray thread when the item `id` is chosen.
void dispatch_menu_activation(std::string id);

}  // namespace qelt2::app::tray
