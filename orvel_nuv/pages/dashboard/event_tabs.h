#pragma once

// The dashboard's pane of event tabs (recent readings, devices not read lately, faults), each
// with its count badge, over the list of the tab chosen.

#include <cstdint>
#include <optional>

#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/virtual_flex.h"

namespace orvel_nuv::pages::dashboard {

// How many recent readings the recent tab lists and its badge counts at most.
inline constexpr std::size_t RECENT_EVENTS_LIMIT = 30;

struct EventListModel {
  std::uint64_t count = 0;
  qelt2::widgets::scroll::ItemBuilder row;
  bool operator==(const EventListModel&) const = default;
};
// None until the tab's effect has run once.
using EventListSignal = qelt2::signal::Signal<std::optional<EventListModel>>;

// Takes the contexts; opens on the recent tab.
qelt2::widgets::containers::Column event_tabs_pane();

// The tab's list model, which the effect made here keeps up to date from the app's devices,
// recent readings and language; the effect ends with the node being built.
EventListSignal recent_list_model(const context::AppCtx& app);
EventListSignal unread_list_model(const context::AppCtx& app);
EventListSignal fault_list_model(const context::AppCtx& app);

}  // namespace orvel_nuv::pages::dashboard
