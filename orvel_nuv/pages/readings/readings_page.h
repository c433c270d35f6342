#pragma once

// The readings page: one device's readings of one archive kind over a period, with the toolbar,
// the table or A4 sheets, and the print preview window.

#include <memory>
#include <optional>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/platform/file_dialog.h"
#include "qelt2/widget/widget.h"

namespace orvel_nuv::pages::readings {

// Creates the page's signals, starts its load and save effects (they end with the page's
// owner) and builds its tree. Takes `AppCtx` and `AuthCtx` from the contexts; its exports and
// printing ask the desktop on `portal`.
std::unique_ptr<qelt2::widget::Widget> readings_page(std::optional<json::Uuid> device, platform::PortalBus portal = {});

// The page's entry: the page for the device selected on the devices page (read once, not
// followed).
std::unique_ptr<qelt2::widget::Widget> readings_page();

}  // namespace orvel_nuv::pages::readings
