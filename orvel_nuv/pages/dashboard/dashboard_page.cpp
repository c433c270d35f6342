#include "orvel_nuv/pages/dashboard/dashboard_page.h"

#include "orvel_nuv/pages/dashboard/device_traffic.h"
#include "orvel_nuv/pages/dashboard/events_map.h"
#include "orvel_nuv/pages/dashboard/stat_cards.h"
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
  // The traffic card is as high as its rows up to a third of the page; the row under it takes the rest.
  auto traffic = w::styled(w::containers::DecoratedBox(device_traffic_card()))
                     .style("max-height", qelt2::zss::StyleValue::Length{100.0f / 3, qelt2::zss::LengthUnit::Percent});
  // A column as first child would read as a copy, so the children are added one by one.
  return std::make_unique<w::containers::Padding>(
      20, Column().child(dashboard_summary_view()).child(std::move(traffic)).child(std::move(lower)).with_gap(12));
}

}  // namespace orvel_nuv::pages::dashboard
