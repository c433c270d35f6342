/*
 * Turns the page table into the routes of the content area. page_routes pairs each entry's id with
 * a closure, and that closure calls page_view when its page is wanted, so no page widget is built
 * while the list is made.
 */
#include "orvel_nuv/shell/routes.h"

#include "orvel_nuv/context/pages.h"
#include "orvel_nuv/pages/admin/admin_page.h"
#include "orvel_nuv/pages/dashboard/dashboard_page.h"
#include "orvel_nuv/pages/devices/devices_page.h"
#include "orvel_nuv/pages/facilities/facilities_page.h"
#include "orvel_nuv/pages/readings/readings_page.h"
#include "orvel_nuv/pages/schedules/schedules_page.h"
#include "orvel_nuv/pages/settings/settings_page.h"
#include "qelt2/core/fatal.h"

namespace orvel_nuv::shell {

namespace w = qelt2::widgets;
using context::PageId;

namespace {

// The page's root widget, built afresh on every visit.
std::unique_ptr<qelt2::widget::Widget> page_view(PageId page) {
  // There is no default case, so a compiler can warn when a new PageId is left out here; a value
  // that matches no case ends in the fatal call below.
  switch (page) {
    case PageId::Readings: return pages::readings::readings_page();
    case PageId::Devices: return pages::devices::devices_page();
    case PageId::Settings: return pages::settings::settings_page();
    case PageId::Dashboard: return pages::dashboard::dashboard_page();
    case PageId::Facilities: return pages::facilities::facilities_page();
    case PageId::Admin: return pages::admin::admin_page();
    case PageId::Schedules: return pages::schedules::schedules_page();
  }
  qelt2::fatal("no view for the page");
}

}  // namespace

std::vector<w::routing::Route> page_routes() {
  std::vector<w::routing::Route> routes;
  // The closure keeps the PageId by value and the id gets a string of its own.
  for (const context::PageInfo& info : context::PAGES)
    routes.push_back({std::string(info.id), [page = info.page] { return page_view(page); }});
  return routes;
}

}  // namespace orvel_nuv::shell
