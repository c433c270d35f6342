#include "orvel_nuv/pages/dashboard/stat_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/models/lists.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widgets/basic/text.h"

namespace orvel_nuv::pages::dashboard {
namespace {

using qelt2::widgets::basic::TextElement;

// The words of a text as its lines may hold them.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

TEST(DashboardStatCards, ALabelBreaksOnlyBetweenWordsAndCutsAWordTooLongForItsCard) {
  // The card row beside the sidebar and inside the page's padding of a 1024 and a 1280 px window.
  for (const float width : {912.0f, 1168.0f}) {
    for (const i18n::Language lang : {i18n::Language::Ru, i18n::Language::En, i18n::Language::Kz}) {
      components::testing::FrameHarness f;
      f.app.language.set(lang);
      f.h.viewport = {width, 300};
      const auto row = dashboard_summary_view();
      f.h.mount(row);
      f.h.frame();
      auto& measurer = *f.h.tree.services().text_measurer;
      std::vector<std::string> shown;
      for (std::size_t n = 0; f.with_class("label", n); ++n) {
        auto& label = f.h.element<TextElement>(*f.with_class("label", n));
        const float room = label.bounds().width;
        shown.push_back(label.shown_text(room));
        for (const std::string& word : words_of(shown.back()))
          EXPECT_LE(measurer.measure(word, word.size(), label.font_size()), room + 0.5f) << shown.back() << " " << width;
      }
      ASSERT_EQ(shown.size(), 9u);
      // The Kazakh readings card is too narrow for its one word in the smallest window.
      if (lang == i18n::Language::Kz && width < 1000) {
        EXPECT_TRUE(shown[2].starts_with("Көрсет") && shown[2].ends_with("…")) << shown[2];
      }
    }
  }
}

// The Kazakh electricity label wraps to two lines on the smallest window: its card grows, the
// others keep their own height at the top of the row.
TEST(DashboardStatCards, ACardWhoseLabelWrapsGrowsAloneAtTheTopOfTheRow) {
  components::testing::FrameHarness f;
  f.app.language.set(i18n::Language::Kz);
  f.h.viewport = {912, 300};
  f.h.mount(dashboard_summary_view());
  f.h.frame();
  const auto card = [&](std::size_t n) { return f.h.tree.element(f.with_class("stat-card", n).value())->bounds(); };
  const auto label = [&](std::size_t n) { return f.h.tree.element(f.with_class("label", n).value())->bounds(); };
  ASSERT_GT(label(7).height, label(0).height) << "the electricity label wraps";
  EXPECT_GT(card(7).height, card(0).height);
  for (std::size_t n = 1; n < 9; ++n) {
    EXPECT_EQ(card(n).y, card(0).y) << n;
    if (n != 7) {
      EXPECT_EQ(card(n).height, card(0).height) << n;
    }
  }
}

TEST(DashboardDistribution, TheRingDrawsNoSliceLabel) {
  components::testing::FrameHarness f;
  std::vector<models::Device> devices(5);
  const models::ResourceType kinds[] = {models::ResourceType::Heating, models::ResourceType::ColdWater,
                                        models::ResourceType::HotWater, models::ResourceType::Electricity,
                                        models::ResourceType::Automation};
  for (std::size_t i = 0; i < devices.size(); ++i) devices[i].resource_type = kinds[i];
  f.app.devices.set(models::share_list(devices));
  f.h.mount(resource_distribution_card());
  f.h.frame();
  EXPECT_TRUE(f.shows_text("ГВС")) << "the legend names the kinds";
  EXPECT_EQ(f.h.dump().find("20%"), std::string::npos) << f.h.dump();
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
