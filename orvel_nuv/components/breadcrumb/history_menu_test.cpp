/*
 * Tests the menu from both ends: the items made from a history, and what choosing an item id does
 * to the context and the open flag. The shared three-entry history links the two, since the ids
 * expected in the list are the ones later given to the handler. The handler test runs as one
 * sequence, in which each step starts from the page and selection the previous one left.
 */
#include "orvel_nuv/components/breadcrumb/history_menu.h"

#include <gtest/gtest.h>

#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::components::breadcrumb {
namespace {

using context::HistoryEntry;
using i18n::Language;
using qelt2::widgets::popup::MenuItem;

// Oldest first, as the history keeps them, so an entry's position here is the number in its id.
const std::vector<HistoryEntry> THREE = {
    {"dashboard", "Главная", "\uE871", 0, std::nullopt},
    {"settings", "Настройки", "\uE8B8", 5, std::nullopt},
    {"devices", "Узел 1", "\uE1B1", 2, models::testing::device_id(1)},
};

TEST(HistoryMenu, ListsTheEntriesNewestFirstThenASeparatorAndClear) {
  const std::string clear(i18n::translate("breadcrumb.clear_history", Language::En));
  EXPECT_EQ(history_menu_items(THREE, Language::En),
            (std::vector<MenuItem>{{"hist:2", "Узел 1", "\uE1B1", std::nullopt, false, false},
                                   {"hist:1", "Настройки", "\uE8B8", std::nullopt, false, false},
                                   {"hist:0", "Главная", "\uE871", std::nullopt, false, false},
                                   {"", "", std::nullopt, std::nullopt, false, true},
                                   {"clear", clear, "\uE872", std::nullopt, false, false}}));
  const std::string empty(i18n::translate("breadcrumb.history_empty", Language::Kz));
  EXPECT_EQ(history_menu_items({}, Language::Kz),
            (std::vector<MenuItem>{{"empty", empty, std::nullopt, std::nullopt, true, false}}));
}

TEST(HistoryMenu, ReadsTheIndexOfAnItemIdStrictly) {
  // The last number has 23 digits, more than 64 bits can hold, and must read as none instead of
  // wrapping to some valid index. A plus is accepted, a minus or a space is not.
  const std::pair<std::string_view, std::optional<std::size_t>> cases[] = {
      {"hist:0", 0},           {"hist:12", 12},         {"hist:+3", 3},
      {"hist:", std::nullopt}, {"hist:+", std::nullopt}, {"hist:-1", std::nullopt},
      {"hist:1a", std::nullopt}, {"hist: 1", std::nullopt}, {"hist:99999999999999999999999", std::nullopt},
      {"clear", std::nullopt}, {"empty", std::nullopt},
  };
  for (const auto& [id, index] : cases) EXPECT_EQ(history_index(id), index) << id;
}

TEST(HistoryMenu, ChoosingClosesTheMenuThenClearsOrShowsTheEntry) {
  context::AppCtx ctx = context::testing::test_app_ctx();
  ctx.history.set(THREE);
  // Starts open, so that the first choice has something to close.
  qelt2::signal::Signal<bool> open(true);

  on_history_menu(ctx, open, "hist:1");
  EXPECT_FALSE(open.get_untracked());
  EXPECT_EQ(ctx.current_page.get_untracked(), "settings");
  EXPECT_EQ(ctx.current_tab.get_untracked(), 5u);
  on_history_menu(ctx, open, "hist:2");
  EXPECT_EQ(ctx.selected_device.get_untracked(), models::testing::device_id(1));
  // Showing entries from the menu neither adds to the history nor removes or reorders anything in
  // it.
  EXPECT_EQ(ctx.history.get_untracked(), THREE);

  // "hist:3" is well formed but one past the last entry; the other two carry no index. The flag is
  // raised again in each round because the handler lowers it, and the page must remain the one
  // "hist:2" led to.
  for (std::string_view ignored : {"hist:3", "empty", "other"}) {
    open.set(true);
    on_history_menu(ctx, open, ignored);
    EXPECT_FALSE(open.get_untracked());
    EXPECT_EQ(ctx.current_page.get_untracked(), "devices") << ignored;
  }
  on_history_menu(ctx, open, "clear");
  EXPECT_TRUE(ctx.history.get_untracked().empty());
}

}  // namespace
}  // namespace orvel_nuv::components::breadcrumb
