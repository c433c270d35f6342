#pragma once

// The dashboard's pane of event tabs (recent readings, devices not read lately, faults), each
// with its count badge, over the list of the tab chosen.

#include <cstdint>

#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/virtual_flex.h"

namespace orvel_nuv::pages::dashboard {

// How many recent readings the recent tab lists and its badge counts at most.
inline constexpr std::size_t RECENT_EVENTS_LIMIT = 30;

struct EventListModel {
  std::uint64_t count = 0;
  qelt2::widgets::scroll::ItemBuilder row;
};

// Takes the contexts; opens on the recent tab.
qelt2::widgets::containers::Column event_tabs_pane();

// The tab's list from the app's devices, recent readings and language, read tracked: the view
// that builds it is built anew when one of them changes.
EventListModel recent_list_model(const context::AppCtx& app);
EventListModel unread_list_model(const context::AppCtx& app);
EventListModel fault_list_model(const context::AppCtx& app);

}  // namespace orvel_nuv::pages::dashboard
