/*
 * Checks the scheduler window's look-up functions against tables of inputs and expected results.
 * Each test builds plain model values and compares the returned class names, glyphs, counts or
 * fractions, so no widget tree is mounted. A renamed style class or palette text has to be changed
 * here too.
 */
#include "orvel_nuv/components/scheduler_looks/looks.h"

#include <gtest/gtest.h>

namespace orvel_nuv::components::scheduler_looks {
namespace {

using models::SchedulerState;

TEST(SchedulerLooks, TheButtonOfTheStateOrOneThatCannotApplyIsGreyedOut) {
  struct Case {
    SchedulerState state;
    std::string_view start, pause, stop;
  };
  // Start is greyed while running and Pause while paused. Stopped greys two buttons, because Stop
  // matches the state and Pause has nothing to act on.
  const Case cases[] = {
      {SchedulerState::Running, "scheduler-btn-disabled", "scheduler-btn-pause", "scheduler-btn-stop"},
      {SchedulerState::Paused, "scheduler-btn-start", "scheduler-btn-disabled", "scheduler-btn-stop"},
      {SchedulerState::Stopped, "scheduler-btn-start", "scheduler-btn-disabled", "scheduler-btn-disabled"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(control_class(Control::Start, c.state), c.start);
    EXPECT_EQ(control_class(Control::Pause, c.state), c.pause);
    EXPECT_EQ(control_class(Control::Stop, c.state), c.stop);
  }
  EXPECT_EQ(control_look(Control::Pause).action, "pause");
}

TEST(SchedulerLooks, OnlyThePalettesExactTextsPickADot) {
  // The match is byte for byte: lower-case digits or one trailing space already fall back to the
  // first dot, as a missing colour does.
  const std::pair<std::optional<std::string>, std::string_view> cases[] = {
      {"#23A55A", "gantt-dot-c1"}, {"#E67E22", "gantt-dot-c5"}, {"#23a55a", "gantt-dot-c0"},
      {"#23A55A ", "gantt-dot-c0"}, {"red", "gantt-dot-c0"},   {std::nullopt, "gantt-dot-c0"},
  };
  for (const auto& [color, dot] : cases) EXPECT_EQ(rule_dot_class(color), dot) << color.value_or("none");
}

TEST(SchedulerLooks, ARuleCountsItsDevicesThenItsTypesThenAll) {
  models::Device karat;
  karat.device_type.model = models::DeviceType::Model::Karat307;
  models::Device sks;
  sks.device_type.model = models::DeviceType::Model::Sks3;
  const std::vector<models::Device> devices{karat, sks, karat};
  models::PollSchedule rule;
  EXPECT_EQ(rule_device_count(rule, devices), 3u);
  // A filter that is set but empty counts no device, whereas the unset one above counted all
  // three.
  rule.device_type_filter = std::vector<models::DeviceType>{};
  EXPECT_EQ(rule_device_count(rule, devices), 0u);
  rule.device_type_filter = std::vector{karat.device_type};
  EXPECT_EQ(rule_device_count(rule, devices), 2u);
  // The filter still matches two devices, so the result of 1 shows that listed devices take
  // precedence.
  rule.device_ids.resize(1);
  EXPECT_EQ(rule_device_count(rule, devices), 1u);
}

TEST(SchedulerLooks, TheLevelDecidesTheRowAndAFinishedInfoLineIsASuccess) {
  using L = models::NotificationLevel;
  struct Case {
    L level;
    std::string message;
    EntryKind kind;
  };
  // The wording matters only at level Info and is case-sensitive: capitals leave the line at Info,
  // and an Error saying "выполнено" stays an Error.
  const Case cases[] = {
      {L::Warning, "Опрос завершён", EntryKind::Warning}, {L::Info, "Опрос завершён", EntryKind::Success},
      {L::Info, "Задание выполнено", EntryKind::Success},  {L::Info, "Опрос ЗАВЕРШЁН", EntryKind::Info},
      {L::Error, "выполнено", EntryKind::Error},           {L::Info, "Опрошено", EntryKind::Info},
  };
  for (const Case& c : cases) {
    models::SchedulerLogEntry entry;
    entry.level = c.level;
    entry.message = c.message;
    EXPECT_EQ(entry_kind(entry), c.kind) << c.message;
  }
  EXPECT_EQ(entry_look(EntryKind::Success).glyph, "\xEE\x97\x8A");
  EXPECT_EQ(models::journal_level("WARNING"), L::Info);
}

TEST(SchedulerLooks, ProgressIsCappedAndEmptyWithoutATotal) {
  // A total of 0 gives 0 instead of a division by zero, and 7 of 5 gives 1, not 1.4.
  EXPECT_EQ(progress_fraction({"r", 5, 0}), 0.0f);
  EXPECT_EQ(progress_fraction({"r", 7, 5}), 1.0f);
  EXPECT_EQ(progress_fraction({"r", 1, 4}), 0.25f);
}

TEST(SchedulerLooks, ALongResponseIsCutAt90BytesOnACharacterBoundary) {
  const std::string ninety(90, 'A');
  EXPECT_EQ(shown_response(ninety), ninety);
  // The dots come on top of the 90 kept bytes, so 91 bytes in give 93 out.
  EXPECT_EQ(shown_response(ninety + "B"), ninety + "...");
  // A two-byte character across the 90th byte moves the cut back before it.
  const std::string across = std::string(89, 'A') + "\xD0\x96" + "C";
  EXPECT_EQ(shown_response(across), std::string(89, 'A') + "...");
}

}  // namespace
}  // namespace orvel_nuv::components::scheduler_looks
