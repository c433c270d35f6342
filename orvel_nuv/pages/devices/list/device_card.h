#pragma once

// The cards view of the devices page: one card per listed device, built only for the rows in
// sight, each with its resource, name, four information lines, status and reading badges.

#include <cstddef>

#include "orvel_nuv/components/device_looks/card_texts.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/devices/list/list_state.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/scroll/virtual_flex.h"

namespace orvel_nuv::pages::devices {

// The card of the device at `row`; a click opens the device.
qelt2::widgets::WidgetPtr device_card(const context::AppCtx& app, const ListedDevices& listed, std::size_t row);

// One badge: its glyph and text in a box of its state class.
qelt2::widgets::WidgetPtr reading_badge(const components::device_looks::ReadingBadge& badge);

// The grid of cards, as many columns of 300 px as the width holds.
qelt2::widgets::scroll::VirtualFlex device_cards(const context::AppCtx& app, ListedDevices listed);

}  // namespace orvel_nuv::pages::devices
