/*
 * Checks the rail in both directions: page to place, by enumerator and by id, and place back to
 * page. Unknown ids must give the out-of-rail place or null.
 */
#include "orvel_nuv/context/pages.h"

#include <gtest/gtest.h>

namespace orvel_nuv::context {
namespace {

TEST(Pages, TheRailListsThePagesInTableOrderWithTheSettingsIconAfterTheList) {
  struct Case {
    PageId page;
    bool admin;
    std::size_t index;
  };
  const Case cases[] = {
      {PageId::Dashboard, false, 0}, {PageId::Readings, true, 3},  {PageId::Schedules, false, 4},
      {PageId::Admin, true, 5},      {PageId::Settings, true, 6},  {PageId::Settings, false, 5},
      {PageId::Admin, false, NOT_IN_SIDEBAR},
  };
  for (const Case& c : cases) {
    const std::string_view id = page_info(c.page).id;
    EXPECT_EQ(sidebar_index(c.page, c.admin), c.index) << id << " admin " << c.admin;
    EXPECT_EQ(sidebar_index(id, c.admin), c.index) << id;
    // The way back exists for list entries only: the settings icon has a place but `sidebar_page`
    // does not return it, as place 5 without the administration entry shows.
    if (c.page != PageId::Settings && c.index != NOT_IN_SIDEBAR) {
      EXPECT_EQ(sidebar_page(c.admin, c.index), c.page) << id;
    }
  }
  EXPECT_EQ(sidebar_page_count(false), 5u);
  EXPECT_EQ(sidebar_page_count(true), 6u);
  EXPECT_EQ(sidebar_page(false, 5), std::nullopt) << "the settings icon is not a list entry";
  EXPECT_EQ(sidebar_index("nowhere", true), NOT_IN_SIDEBAR);
  EXPECT_EQ(find_page("nowhere"), nullptr);
}

}  // namespace
}  // namespace orvel_nuv::context
