#pragma once

// The devices route: the page of the device list (or, while a device is selected, of that
// device), rebuilt from the signals it reads, and the effect that remembers its filters and
// view in the configuration while the route is shown.

#include <memory>

#include "qelt2/widget/widget.h"

namespace orvel_nuv::pages::devices {

std::unique_ptr<qelt2::widget::Widget> devices_page();

}  // namespace orvel_nuv::pages::devices
