/*
 * Draws the facilities page in a frame harness and checks what it shows and saves. Page fills the
 * facility list first, then builds and mounts the page. A test changes a signal of the context and
 * runs two frames before it looks at the result.
 */
#include "orvel_nuv/pages/facilities/facilities_page.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"

namespace orvel_nuv::pages::facilities {
namespace {

using components::testing::FrameHarness;

// The address stays empty and no devices are linked, so a card shows the city alone and the text
// for no devices.
models::Facility facility(std::string name, std::string city, std::optional<double> lat, std::optional<double> lng) {
  models::Facility f;
  f.name = std::move(name);
  f.city = std::move(city);
  f.lat = lat;
  f.lng = lng;
  return f;
}

struct Page : FrameHarness {
  std::unique_ptr<qelt2::widget::Widget> page;
  Page() {
    app.facilities.set(std::make_shared<const std::vector<models::Facility>>(std::vector<models::Facility>{
        facility("Котельная", "Алматы", 51.123456, 63.0), facility("Склад", "Астана", 43.2, std::nullopt)}));
    page = facilities_page();
    h.mount(*page);
    h.frame();
    h.frame();
  }
  // Reads the stored settings rather than the signal, and so proves that the page's effect has
  // written the mode.
  std::size_t saved_mode() { return app.settings->snapshot().ui_state.facilities_view_mode; }
  qelt2::widget::Element::Rect bounds_of_nth(std::string_view name, std::size_t nth) {
    return h.tree.element(with_class(name, nth).value())->bounds();
  }
};

TEST(FacilitiesPage, CardsFollowTheSearchAndTheCount) {
  Page p;
  EXPECT_TRUE(p.shows_text("Объектов: 2")) << p.h.dump();
  EXPECT_TRUE(p.shows_text("Котельная"));
  EXPECT_TRUE(p.shows_text("Нет привязанных приборов"));
  // Upper case on purpose: it has to match the city "Астана" of the second facility only.
  p.app.search_query.set("АСТАНА");
  p.h.frame();
  p.h.frame();
  EXPECT_TRUE(p.shows_text("Объектов: 1"));
  EXPECT_FALSE(p.shows_text("Котельная"));
  EXPECT_TRUE(p.shows_text("Склад"));
}

TEST(FacilitiesPage, CardsAreAsTallAsTheirRows) {
  Page p;
  // The height matches CARD_HEIGHT in the page's code and has to change with it.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(p.bounds_of_nth("facility-card", i).height, 150) << i;
}

TEST(FacilitiesPage, AnyModeButTheCardsShowsTheTableAndEveryModeIsSaved) {
  Page p;
  EXPECT_EQ(p.saved_mode(), 0u);
  EXPECT_FALSE(p.h.find("TableView"));
  // Mode 7 belongs to no segment; it must show the table as 1 does and be saved unchanged.
  for (const std::size_t mode : {std::size_t{1}, std::size_t{7}}) {
    p.app.facilities_view_mode.set(mode);
    p.h.frame();
    p.h.frame();
    EXPECT_TRUE(p.h.find("TableView")) << mode;
    EXPECT_EQ(p.saved_mode(), mode);
  }
  EXPECT_TRUE(p.shows_text("51.1235, 63.0000")) << p.h.dump();
}

}  // namespace
}  // namespace orvel_nuv::pages::facilities
