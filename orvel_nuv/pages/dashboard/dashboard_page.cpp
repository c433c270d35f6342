#include "orvel_nuv/pages/dashboard/dashboard_page.h"

#include "orvel_nuv/pages/dashboard/device_traffic.h"
#include "orvel_nuv/pages/dashboard/events_map.h"
#include "orvel_nuv/pages/dashboard/stat_cards.h"
#include "orvel_nuv/pages/dashboard/traffic_card_box.h"
#include "orvel_nuv/pages/dashboard/view_parts.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/scroll_view.h"

namespace orvel_nuv::pages::dashboard {

std::unique_ptr<qelt2::widget::Widget> dashboard_page() {
  namespace w = qelt2::widgets;
  using w::containers::Column;
  // On a low window the card scrolls its legend instead of drawing it past its edge.
  auto distribution =
      w::styled(w::containers::DecoratedBox(w::scroll::ScrollView(resource_distribution_card()))).style("width", px(260));
  auto lower = grow_box(w::containers::Row(std::move(distribution), grow_box(dashboard_events_area())).with_gap(16));
  // Where the room under the summary cards cannot hold the traffic card and what the row below
  // needs at least (its tabs and a strip of the map, past the gap), the card takes a third of it.
  constexpr float kLeastBelow = 12 + 120;
  auto traffic = w::styled(TrafficCardBox(device_traffic_card(), kLeastBelow))
                     .style("max-height", qelt2::zss::StyleValue::Length{100.0f / 3, qelt2::zss::LengthUnit::Percent});
  auto under_summary = grow_box(Column().child(std::move(traffic)).child(std::move(lower)).with_gap(12));
  // A column as first child would read as a copy, so the children are added one by one.
  return std::make_unique<w::containers::Padding>(
      20, Column().child(dashboard_summary_view()).child(std::move(under_summary)).with_gap(12));
}

}  // namespace orvel_nuv::pages::dashboard
