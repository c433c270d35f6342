#pragma once

// What the scheduler window shows for a state, a rule and a journal entry: classes, glyphs and
// short texts, decided here so that the views only place them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "orvel_nuv/models/scheduler_log_entry.h"

namespace orvel_nuv::components::scheduler_looks {

struct StateLook {
  std::string_view text_key;
  std::string_view header_class;
  std::string_view glyph;
};
StateLook state_look(models::SchedulerState state);

enum class Control : std::uint8_t { Start, Pause, Stop };
inline constexpr Control CONTROLS[] = {Control::Start, Control::Pause, Control::Stop};

struct ControlLook {
  std::string_view label_key;
  std::string_view glyph;
  std::string_view own_class;
  // The text the server's control request carries.
  std::string_view action;
};
ControlLook control_look(Control control);
// The button's own class, or "scheduler-btn-disabled" when it matches or cannot apply to the state.
std::string_view control_class(Control control, models::SchedulerState state);

// The Gantt dot class of a rule colour; anything outside the palette is the first.
std::string_view rule_dot_class(const std::optional<std::string>& color);
// The listed devices, else those of the type filter, else all.
std::size_t rule_device_count(const models::PollSchedule& rule, const std::vector<models::Device>& devices);

enum class EntryKind : std::uint8_t { Info, Success, Warning, Error };
struct EntryLook {
  std::string_view row_classes;
  std::string_view message_class;
  std::string_view icon_class;
  std::string_view glyph;
};
EntryKind entry_kind(const models::SchedulerLogEntry& entry);
EntryLook entry_look(EntryKind kind);

// current / total, at most 1, and 0 when nothing is to be done.
float progress_fraction(const models::JournalProgress& progress);
// A response's hex text, its first 90 bytes and "..." when longer.
std::string shown_response(std::string_view hex);

}  // namespace orvel_nuv::components::scheduler_looks
