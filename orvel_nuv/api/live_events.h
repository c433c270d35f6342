#pragma once

// The permanent WebSocket of one login: it subscribes to the devices that the login loaded and
// turns what the server pushes into changes of the data signals, on the UI thread.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/background_failure.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/api/connection_status.h"
#include "orvel_nuv/api/live_batch.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/lists.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_status_index.h"
#include "orvel_nuv/models/scheduler_log_entry.h"
#include "orvel_nuv/models/ws_server_message.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::api {

inline constexpr std::size_t RECENT_READINGS_KEPT = 20;
inline constexpr std::string_view NEW_DEVICE_TEXT = "Новое устройство";

// The signals a listener keeps current.
struct LiveSignals {
  qelt2::signal::Signal<std::vector<models::Reading>> recent_readings;
  qelt2::signal::Signal<models::DeviceList> devices;
  qelt2::signal::Signal<std::vector<models::SchedulerLogEntry>> scheduler_journal;
  qelt2::signal::Signal<models::ReadingStatusIndex> reading_statuses;
  // Where a failed reload of the devices shows.
  BackgroundFailureSignal background_failure;
  // Follows the connection: Online while it is open; Checking when it is lost, then what a ping
  // says at once, as after each failed connect.
  qelt2::signal::Signal<ConnectionStatus> server_status;
  // Ends the session when a refused handshake is confirmed by a refused session check; the
  // listener has ended itself before.
  std::function<void()> end_refused_session;
};

// Puts a pushed reading at the head of the recent readings, keeping the newest 20.
void push_recent_reading(std::vector<models::Reading>& readings, models::Reading reading);

// Applies pushed messages to the signals, each signal changed once; run on the UI thread. Kinds
// the listener does not act on change nothing; notifications of a new device call
// `reload_devices` once.
void apply_live_batch(const LiveSignals& signals, LiveBatch batch, const std::function<void()>& reload_devices);

// Loads the devices in the background and hands a successful list to `on_list` on the UI
// thread; a failure keeps the list. Then, there too, `on_outcome` gets the error's text form, or
// none after a success.
void reload_devices_task(ApiClient client, std::function<void(std::vector<models::Device>)> on_list,
                         std::function<void(std::optional<std::string>)> on_outcome);

// How often a listener applies what it received while messages keep coming, so that a flood
// leaves the UI thread time to draw.
inline constexpr std::chrono::milliseconds LIVE_DRAIN_SPACING{16};

// Holds the one listener of the current login. Used on the UI thread. Replacing or ending it
// closes the old connection, stops its reconnecting and drops whatever it received but has not
// applied yet, so every pushed event is applied once, for the login that is current. What the
// UI has not taken yet is held as a `LiveBatch`: the oldest beyond its bounds are dropped,
// counted and logged at most once per `DropLog::INTERVAL` of the slot's clock.
class LiveListenerSlot {
 public:
  explicit LiveListenerSlot(qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());
  ~LiveListenerSlot();
  LiveListenerSlot(const LiveListenerSlot&) = delete;
  LiveListenerSlot& operator=(const LiveListenerSlot&) = delete;

  // Ends the running listener and starts one with the client's base URL and token as they are
  // now; it subscribes to `device_ids` on every connection and reconnects 10 s after a loss. A
  // handshake that refuses the token has the session checked once (again only after the next
  // open connection): a refusal ends the listener and the session, anything else lets it retry.
  void replace(ApiClient client, std::vector<json::Uuid> device_ids, LiveSignals signals);
  // At logout: no listener runs afterwards.
  void end();
  bool running() const { return current_ != nullptr; }

  struct Listener;

 private:
  qelt2::async_runtime::Clock& clock_;
  std::shared_ptr<Listener> current_;
};

// The program's slot, made on first use.
LiveListenerSlot& live_listener();

}  // namespace orvel_nuv::api
