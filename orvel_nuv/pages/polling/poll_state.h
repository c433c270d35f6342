#pragma once

// The polling window's state: what the user chose, the poll's phase and its log, shared by the
// panel and every action.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/api/poll_session.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/shared_line.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/pickers/calendar.h"
#include "qelt2/widgets/pickers/time_of_day.h"

namespace orvel_nuv::pages::polling {

using qelt2::widgets::pickers::PickerDate;
using qelt2::widgets::pickers::PickerTime;

enum class PollPhase : std::uint8_t { Idle = 0, Connecting, Identifying, ReadingData, Done, Error };
enum class PollMode : std::uint8_t { ByPeriod = 0, ByIndex = 1 };

// Connecting, identifying or reading: the panel offers Stop instead of Start.
bool is_running(PollPhase phase);

// One data kind the panel offers, in checkbox order.
struct PollDataKind {
  std::string_view label_key;
  models::DataKind kind;
  // The kind's name in the request's log line.
  std::string_view log_name;
};
inline constexpr std::size_t POLL_DATA_KIND_COUNT = 9;
extern const std::array<PollDataKind, POLL_DATA_KIND_COUNT> POLL_DATA_KINDS;

// Lines are kept newest last, each shared by every copy of the log, so that adding lines copies
// no other line; only the newest `POLL_LOG_LIMIT` stay.
using PollLog = std::vector<models::SharedLine<std::string>>;
inline constexpr std::size_t POLL_LOG_LIMIT = 2000;

// The device's connection as the panel shows it.
struct PollTarget {
  std::string host_text;
  std::string port_text;
  std::string modbus_text;
  std::string device_type_text;
};

// One flag per data kind, only the daily one ticked.
std::array<qelt2::signal::Signal<bool>, POLL_DATA_KIND_COUNT> initial_kinds();

// What the device screen hands the panel.
struct PollStateInputs {
  json::Uuid device_id;
  api::ApiClient api;
  qelt2::signal::Signal<i18n::Language> language;
  std::shared_ptr<config::SharedSettings> settings;
  context::NoticeSignal notice;
  qelt2::signal::Signal<bool> open;
  // Bumped by one when a poll may have brought new data.
  qelt2::signal::Signal<std::uint32_t> data_version;
  qelt2::async_runtime::Clock* clock = &qelt2::async_runtime::runtime_clock();
};

// Start appears where Stop was when a poll ends: a click meant for Stop that lands this soon
// after the end starts nothing.
inline constexpr std::chrono::milliseconds START_HOLD{800};

// Lives as long as the window built on it; its end ends a poll still being followed.
struct PollPanelState : PollStateInputs {
  ~PollPanelState() { stream->stop(); }

  qelt2::signal::Signal<PollPhase> phase{PollPhase::Idle};
  std::array<qelt2::signal::Signal<bool>, POLL_DATA_KIND_COUNT> kinds = initial_kinds();
  qelt2::signal::Signal<PollMode> mode{PollMode::ByPeriod};
  qelt2::signal::Signal<std::optional<PickerDate>> from_date{std::nullopt};
  qelt2::signal::Signal<std::optional<PickerDate>> to_date{std::nullopt};
  qelt2::signal::Signal<std::optional<PickerTime>> from_time{std::nullopt};
  qelt2::signal::Signal<std::optional<PickerTime>> to_time{std::nullopt};
  qelt2::signal::Signal<double> start_index{1.0};
  qelt2::signal::Signal<double> max_records{0.0};
  qelt2::signal::Signal<PollLog> log{PollLog{}};
  qelt2::signal::Signal<bool> show_hex{false};
  qelt2::signal::Signal<std::optional<qelt2::async_runtime::Clock::TimePoint>> ended_at{std::nullopt};
  // The stream of the poll last started, so that Stop or a new Start can end it.
  std::shared_ptr<api::PollHandle> stream = std::make_shared<api::PollHandle>();
};

using SharedPollState = std::shared_ptr<const PollPanelState>;

// Only the daily kind ticked, by period from today 00:00 to now (local time), start index 1,
// no record limit, the hex switch as last saved.
SharedPollState make_poll_state(PollStateInputs inputs);

// Notes when a running poll ends, for `start_held`.
void set_poll_phase(const PollPanelState& state, PollPhase phase);
// Within `START_HOLD` of a poll's end.
bool start_held(const PollPanelState& state);

// The log with `lines` appended, each cut to what a line shows, the oldest dropped beyond the
// limit.
PollLog appended(PollLog log, const std::vector<std::string>& lines);

// "[14:05:09] " at the local time now.
std::string poll_stamp();

}  // namespace orvel_nuv::pages::polling
