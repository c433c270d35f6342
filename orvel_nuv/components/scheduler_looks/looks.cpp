/*
 * Translates scheduler states, controls, rules and journal entries into the text keys, classes,
 * glyphs and figures a view draws, keeping no state of its own. A journal entry takes two steps:
 * it is first sorted into a kind, and the kind then picks a row of a fixed table.
 */
#include "orvel_nuv/components/scheduler_looks/looks.h"

#include <algorithm>
#include <cmath>

#include "orvel_nuv/components/rule_palette/rule_palette.h"
#include "qelt2/core/utf8.h"

namespace orvel_nuv::components::scheduler_looks {

namespace {

constexpr std::string_view PLAY = "\xEE\x80\xB7";   // U+E037
constexpr std::string_view PAUSE = "\xEE\x80\xB4";  // U+E034
constexpr std::string_view STOP = "\xEE\x81\x87";   // U+E047
// Counted in bytes without the dots, so a shortened response takes up to 93.
constexpr std::size_t SHOWN_RESPONSE_BYTES = 90;


// Indexed by the numeric value of EntryKind, so the rows must stay in the order of that enum.
constexpr EntryLook ENTRY_LOOKS[] = {
    {"scheduler-journal-entry", "scheduler-journal-msg-info", "scheduler-icon-info", "\xEE\xA2\x8E"},  // U+E88E
    {"scheduler-journal-entry scheduler-journal-entry-success", "scheduler-journal-msg-success",
     "scheduler-icon-success", "\xEE\x97\x8A"},  // U+E5CA
    {"scheduler-journal-entry scheduler-journal-entry-warning", "scheduler-journal-msg-warning",
     "scheduler-icon-warning", "\xEE\x80\x82"},  // U+E002
    {"scheduler-journal-entry scheduler-journal-entry-error", "scheduler-journal-msg-error", "scheduler-icon-error",
     "\xEE\x80\x81"},  // U+E001
};

// The words are matched byte for byte, so "Завершён" with a capital does not count.
bool reports_done(std::string_view message) {
  return message.find("завершён") != std::string_view::npos || message.find("выполнено") != std::string_view::npos;
}

}  // namespace

StateLook state_look(models::SchedulerState state) {
  switch (state) {
    case models::SchedulerState::Running: return {"scheduler.running", "scheduler-panel-header-running", PLAY};
    case models::SchedulerState::Paused: return {"scheduler.paused", "scheduler-panel-header-paused", PAUSE};
    default: return {"scheduler.stopped", "scheduler-panel-header-stopped", STOP};
  }
}

ControlLook control_look(Control control) {
  switch (control) {
    case Control::Start: return {"scheduler.start", PLAY, "scheduler-btn-start", "start"};
    case Control::Pause: return {"scheduler.pause_btn", PAUSE, "scheduler-btn-pause", "pause"};
    default: return {"scheduler.stop", STOP, "scheduler-btn-stop", "stop"};
  }
}

std::string_view control_class(Control control, models::SchedulerState state) {
  using S = models::SchedulerState;
  // A control is idle where it has nothing to change. While paused, for example, Start and Stop
  // keep their own classes and Pause is greyed. Only the class is decided here; clicks are not
  // blocked.
  const bool idle = (control == Control::Start && state == S::Running) ||
                    (control == Control::Pause && state != S::Running) ||
                    (control == Control::Stop && state == S::Stopped);
  return idle ? "scheduler-btn-disabled" : control_look(control).own_class;
}

std::string_view rule_dot_class(const std::optional<std::string>& color) {
  // A rule with no palette colour gets the first entry's dot.
  return components::rule_palette::bar_color(color, 0).dot_class;
}

// Listed ids win over the filter and are counted as they stand, without a look at `devices`. A
// missing filter means all devices, while one that is present but empty matches none and gives 0.
std::size_t rule_device_count(const models::PollSchedule& rule, const std::vector<models::Device>& devices) {
  if (!rule.device_ids.empty()) return rule.device_ids.size();
  if (!rule.device_type_filter) return devices.size();
  const auto& filter = *rule.device_type_filter;
  return static_cast<std::size_t>(std::ranges::count_if(devices, [&](const models::Device& device) {
    return std::ranges::find(filter, device.device_type) != filter.end();
  }));
}

// The level decides first: an error that says "выполнено" stays an error, and the text is searched
// only for the remaining levels.
EntryKind entry_kind(const models::SchedulerLogEntry& entry) {
  switch (entry.level) {
    case models::NotificationLevel::Error: return EntryKind::Error;
    case models::NotificationLevel::Warning: return EntryKind::Warning;
    default: return reports_done(entry.message) ? EntryKind::Success : EntryKind::Info;
  }
}

EntryLook entry_look(EntryKind kind) { return ENTRY_LOOKS[static_cast<std::size_t>(kind)]; }

float progress_fraction(const models::JournalProgress& progress) {
  // An empty total would divide by zero. Above it the result is capped, so 12 of 10 gives 1.
  if (progress.total == 0) return 0;
  return std::fmin(static_cast<float>(progress.current) / static_cast<float>(progress.total), 1.0f);
}

std::string shown_response(std::string_view hex) {
  // Exactly 90 bytes pass unchanged; 91 are cut and get the dots.
  if (hex.size() <= SHOWN_RESPONSE_BYTES) return std::string(hex);
  return std::string(qelt2::utf8::truncate_bytes(hex, SHOWN_RESPONSE_BYTES)) + "...";
}

}  // namespace orvel_nuv::components::scheduler_looks
