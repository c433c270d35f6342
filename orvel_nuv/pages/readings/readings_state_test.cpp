/*
 * Checks how the page's choices are loaded, turned into a period and saved, with a hand-set clock
 * and a real configuration file in a temporary directory. The clock and the time zone are
 * process-wide, so the fixture installs the clock and clears both afterwards. Expected periods are
 * compared as RFC 3339 texts in UTC. Where the save effect is tested, the presence of the file
 * shows whether a write took place.
 */
#include "orvel_nuv/pages/readings/readings_state.h"

#include <gtest/gtest.h>

#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/config/testing/saved_file.h"
#include "qelt2/async_runtime/manual_wall_clock.h"
#include "qelt2/async_runtime/time_zone.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/signal/effect.h"

namespace orvel_nuv::pages::readings {
namespace {

using namespace std::chrono_literals;
using qelt2::async_runtime::ManualWallClock;
using std::chrono::sys_days;
using std::chrono::year;

std::string text(const json::DateTime& t) { return json::format_rfc3339(t); }

class ReadingsStateTest : public ::testing::Test {
 protected:
  // The clock is installed by address, so the destructor has to remove it before clock_ is
  // destroyed; later tests would otherwise read a dead object. The zone is cleared as well, in
  // case a test stopped before doing so itself.
  ReadingsStateTest() { qelt2::async_runtime::set_wall_clock(&clock_); }
  ~ReadingsStateTest() override {
    qelt2::async_runtime::set_wall_clock(nullptr);
    qelt2::async_runtime::set_time_zone(nullptr);
  }

  static config::Settings saved(std::string preset, std::size_t data_type = 0, bool a4 = false) {
    config::Settings settings;
    settings.ui_state.readings_preset = std::move(preset);
    settings.ui_state.readings_data_type = data_type;
    settings.ui_state.readings_page_layout_a4 = a4;
    return settings;
  }
  // The file description points to keys_, so settings made with it must not outlive the fixture.
  config::ConfigFile file() { return {dir_ / "orvel-nuv/config.json", &keys_}; }
  config::SharedSettings settings_with(std::string preset, std::size_t data_type = 0, bool a4 = false) {
    return config::SharedSettings(saved(std::move(preset), data_type, a4), file());
  }

  // dir_ is declared before keys_ because the key path is built from it, and it is therefore also
  // removed after keys_ is gone.
  qelt2::testing::TempDir dir_;
  config::FileKeyStore keys_{dir_ / "token.key"};
  // Saturday noon in a leap-year February: the month ends on the 29th and the week on Sunday the
  // 11th.
  ManualWallClock clock_{sys_days(year(2024) / 2 / 10) + 12h};
};

TEST_F(ReadingsStateTest, LoadsTheSavedChoicesAndThePeriodOfThePreset) {
  // Kind 7 is not a known one, yet it is loaded unchanged; falling back to daily is left to those
  // who read the index.
  auto settings = settings_with("quarter", 7, true);
  const json::Uuid device{{1}};
  const ReadingsState state = load_readings_state(settings, device);
  EXPECT_EQ(state.device.get_untracked(), device);
  EXPECT_EQ(state.data_type.get_untracked(), 7u);
  EXPECT_EQ(state.preset.get_untracked(), ReadingsPreset::Quarter);
  EXPECT_EQ(text(state.from.get_untracked()), "2024-01-01T00:00:00Z");
  EXPECT_EQ(text(state.to.get_untracked()), "2024-03-31T23:59:59Z");
  EXPECT_TRUE(state.page_layout_a4.get_untracked());
  // Whether the preview was open is not remembered, so each page starts with it closed.
  EXPECT_FALSE(state.print_preview_open.get_untracked());
}

TEST_F(ReadingsStateTest, ASavedCustomStartsWithTheCurrentMonthAndAnUnknownNameIsMonth) {
  // Saved names are case-sensitive: "Month" is as unknown as the empty text, and both give the
  // month preset. Custom stays custom, but its dates were never saved, so it also starts with the
  // current month.
  for (const char* saved : {"custom", "Month", ""}) {
    auto settings = settings_with(saved);
    const ReadingsState state = load_readings_state(settings, std::nullopt);
    EXPECT_EQ(state.preset.get_untracked(),
              std::string_view(saved) == "custom" ? ReadingsPreset::Custom : ReadingsPreset::Month);
    EXPECT_EQ(text(state.from.get_untracked()), "2024-02-01T00:00:00Z") << saved;
    EXPECT_EQ(text(state.to.get_untracked()), "2024-02-29T23:59:59Z") << saved;
  }
}

// 01:30 on 1 March in a zone six hours east of UTC is still 29 February in UTC; the same
// instant read in a zone west of UTC gives the same period.
TEST_F(ReadingsStateTest, ThePeriodFollowsTheUtcDateInAnyLocalZone) {
  // At six hours east the local date is already 1 March. A period taken from local time would
  // start on 1 March for the day and end on 31 March for the month.
  clock_.set(sys_days(year(2024) / 2 / 29) + 19h + 30min);
  for (const auto offset : {6h, -5h}) {
    const qelt2::async_runtime::FixedTimeZone zone(offset);
    qelt2::async_runtime::set_time_zone(&zone);
    auto settings = settings_with("month");
    const ReadingsState state = load_readings_state(settings, std::nullopt);
    set_readings_preset(state, ReadingsPreset::Day);
    EXPECT_EQ(text(state.from.get_untracked()), "2024-02-29T00:00:00Z") << offset.count();
    set_readings_preset(state, ReadingsPreset::Month);
    EXPECT_EQ(text(state.to.get_untracked()), "2024-02-29T23:59:59Z") << offset.count();
    // The zone object lives for one turn of the loop, so it is removed before it goes out of
    // scope.
    qelt2::async_runtime::set_time_zone(nullptr);
  }
}

TEST_F(ReadingsStateTest, CustomKeepsThePeriodAndTheSamePresetTheSameDayNotifiesNothing) {
  auto settings = settings_with("week");
  const ReadingsState state = load_readings_state(settings, std::nullopt);
  auto runs = std::make_shared<int>(0);
  // Counts how often the period is announced. The first run happens on creation, which is the 1
  // expected below.
  qelt2::signal::create_effect([state, runs] {
    state.from.get();
    state.to.get();
    ++*runs;
  });
  // Recomputes the same dates; setting a signal to an equal value wakes no effect.
  set_readings_preset(state, ReadingsPreset::Week);
  qelt2::signal::run_pending_effects();
  EXPECT_EQ(*runs, 1);

  // A hand-picked start that no preset gives on this date, so any recalculation by Custom would
  // show.
  const json::DateTime picked{sys_days(year(2024) / 1 / 3)};
  state.from.set(picked);
  set_readings_preset(state, ReadingsPreset::Custom);
  EXPECT_EQ(state.from.get_untracked(), picked);
  // The end still comes from the week preset: 5 to 11 February.
  EXPECT_EQ(text(state.to.get_untracked()), "2024-02-11T23:59:59Z");
  set_readings_preset(state, ReadingsPreset::Year);
  EXPECT_EQ(text(state.from.get_untracked()), "2024-01-01T00:00:00Z");
  EXPECT_EQ(text(state.to.get_untracked()), "2024-12-31T23:59:59Z");
}

TEST_F(ReadingsStateTest, SaveWritesTheThreeChoicesToTheFile) {
  // An empty preset name gives month, and the other two choices keep their defaults. All three are
  // then changed, so the file cannot match by accident.
  auto settings = settings_with("");
  const ReadingsState state = load_readings_state(settings, std::nullopt);
  EXPECT_EQ(state.data_type.get_untracked(), 0u);
  EXPECT_EQ(state.preset.get_untracked(), ReadingsPreset::Month);
  EXPECT_FALSE(state.page_layout_a4.get_untracked());

  state.data_type.set(2);
  set_readings_preset(state, ReadingsPreset::Custom);
  state.page_layout_a4.set(true);
  // No save effect exists in this test, so the file comes from this call alone.
  save_readings_state(state, settings);
  const config::UiState saved = config::testing::saved_file(settings).ui_state;
  EXPECT_EQ(saved.readings_data_type, 2u);
  EXPECT_EQ(saved.readings_preset, "custom");
  EXPECT_TRUE(saved.readings_page_layout_a4);
}

TEST_F(ReadingsStateTest, TheSaveEffectWritesAtOnceAndOnEachRememberedChoice) {
  auto settings = std::make_shared<config::SharedSettings>(saved("week"), file());
  const ReadingsState state = load_readings_state(*settings, std::nullopt);
  readings_save_effect(state, settings);
  // Nothing has changed and no pending effects were run, so the file comes from the effect's first
  // run.
  ASSERT_TRUE(std::filesystem::exists(settings->file().path));
  EXPECT_EQ(config::testing::saved_file(*settings).ui_state.readings_preset, "week");

  // With the file gone, any further save would bring it back. The three signals set next are not
  // remembered ones, so it must stay absent.
  std::filesystem::remove(settings->file().path);
  state.from.set(json::DateTime{});
  state.device.set(json::Uuid{{7}});
  state.print_preview_open.set(true);
  qelt2::signal::run_pending_effects();
  EXPECT_FALSE(std::filesystem::exists(settings->file().path));

  // This changes the preset and the period together; the preset is what triggers the save.
  set_readings_preset(state, ReadingsPreset::Day);
  qelt2::signal::run_pending_effects();
  EXPECT_EQ(config::testing::saved_file(*settings).ui_state.readings_preset, "day");
  state.page_layout_a4.set(true);
  qelt2::signal::run_pending_effects();
  EXPECT_TRUE(config::testing::saved_file(*settings).ui_state.readings_page_layout_a4);
}

TEST_F(ReadingsStateTest, AFailedSaveIsLoggedAndKeptInMemory) {
  // A plain file stands where the configuration's directory should be, so the path below it cannot
  // be created and the save fails on any machine.
  qelt2::testing::write_file(dir_ / "blocker", "not a directory");
  config::SharedSettings settings(config::Settings{}, {dir_ / "blocker/config.json", &keys_});
  const ReadingsState state = load_readings_state(settings, std::nullopt);
  // No save effect is running, so the one message expected below comes from the explicit call.
  state.preset.set(ReadingsPreset::Year);
  qelt2::testing::LogCapture log(STATE_LOG_TARGET);
  save_readings_state(state, settings);
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_TRUE(log.messages()[0].starts_with("Не удалось сохранить настройки readings: ")) << log.messages()[0];
  // The settings are updated before the file is written, so the choice holds for the running
  // program even though the disk refused it.
  EXPECT_EQ(settings.snapshot().ui_state.readings_preset, "year");
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
