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
  auto lower = w::styled(w::containers::DecoratedBox(
                            w::containers::Row(std::move(distribution), grow_box(dashboard_events_area())).with_gap(16)))
                   .class_("grow-2");
  // The traffic card and the row under it share the height left under the summary, the row two
  // parts of three: the card shows the rows that fit and scrolls the rest. A column as first
  // child would read as a copy, so the children are added one by one.
  return std::make_unique<w::containers::Padding>(
      20, Column().child(dashboard_summary_view()).child(grow_box(device_traffic_card())).child(std::move(lower)).with_gap(12));
}

}  // namespace orvel_nuv::pages::dashboard
