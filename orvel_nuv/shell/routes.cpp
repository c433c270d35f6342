#include "orvel_nuv/shell/routes.h"

#include "orvel_nuv/context/pages.h"
#include "orvel_nuv/pages/admin/admin_page.h"
#include "orvel_nuv/pages/facilities/facilities_page.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::shell {

namespace w = qelt2::widgets;
using context::PageId;

std::unique_ptr<qelt2::widget::Widget> empty_page() {
  return std::make_unique<w::Styled<w::containers::DecoratedBox>>(
      w::styled(w::containers::DecoratedBox()).class_("grow"));
}

// The readings page itself is not built yet.
std::unique_ptr<qelt2::widget::Widget> readings_route_view() { return empty_page(); }

namespace {

// The page's root widget, built afresh on every visit.
std::unique_ptr<qelt2::widget::Widget> page_view(PageId page) {
  switch (page) {
    case PageId::Readings: return readings_route_view();
    case PageId::Facilities: return pages::facilities::facilities_page();
    case PageId::Admin: return pages::admin::admin_page();
    case PageId::Dashboard:
    case PageId::Devices:
    case PageId::Schedules:
    case PageId::Settings: return empty_page();
  }
  return empty_page();
}

}  // namespace

std::vector<w::routing::Route> page_routes() {
  std::vector<w::routing::Route> routes;
  for (const context::PageInfo& info : context::PAGES)
    routes.push_back({std::string(info.id), [page = info.page] { return page_view(page); }});
  return routes;
}

}  // namespace orvel_nuv::shell
