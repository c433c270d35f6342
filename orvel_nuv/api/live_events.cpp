#include "orvel_nuv/api/live_events.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

#include "orvel_nuv/api/auth_tasks.h"
#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/drop_log.h"
#include "orvel_nuv/api/load_step.h"
#include "orvel_nuv/api/status_ping.h"
#include "orvel_nuv/api/ws_keep_connected.h"
#include "orvel_nuv/models/journal_merge.h"
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/debug_text.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

namespace {

using M = models::WsServerMessage;

spdlog::logger& live_log() { return qelt2::log::logger("orvel_nuv"); }

// Each change reads the value without subscribing and stores it with `set`, which notifies only
// when it differs.
template <class T, class Edit>
void change(const qelt2::signal::Signal<T>& signal, Edit edit) {
  T value = signal.get_untracked();
  if (edit(value)) signal.set(std::move(value));
}

}  // namespace

void push_recent_reading(std::vector<models::Reading>& readings, models::Reading reading) {
  readings.insert(readings.begin(), std::move(reading));
  if (readings.size() > RECENT_READINGS_KEPT) readings.resize(RECENT_READINGS_KEPT);
}

void apply_live_batch(const LiveSignals& signals, LiveBatch batch, const std::function<void()>& reload_devices) {
  if (!batch.readings.empty()) {
    change(signals.recent_readings, [&](auto& readings) {
      for (models::Reading& reading : batch.readings) push_recent_reading(readings, std::move(reading));
      return true;
    });
  }
  if (!batch.journal_lines.empty()) {
    change(signals.scheduler_journal, [&](auto& journal) {
      bool changed = false;
      for (const M::SchedulerLog& line : batch.journal_lines)
        changed = models::merge_journal_line(journal, models::to_journal_line(line)) || changed;
      return changed;
    });
  }
  if (!batch.reading_statuses.empty()) {
    change(signals.reading_statuses, [&](auto& statuses) {
      for (M::ReadingStatusUpdated& update : batch.reading_statuses)
        statuses.insert_or_assign(update.device_id, std::move(update.status));
      return true;
    });
  }
  bool new_device = false;
  for (const M::Notification& notification : batch.notifications) {
    live_log().info("Уведомление от сервера: {}", qelt2::debug_str_cut(notification.message, WS_LOGGED_TEXT_BYTES));
    new_device = new_device || notification.message.find(NEW_DEVICE_TEXT) != std::string::npos;
  }
  if (new_device) reload_devices();
}

void reload_devices_task(ApiClient client, std::function<void(std::vector<models::Device>)> on_list,
                         std::function<void(std::optional<std::string>)> on_outcome) {
  qelt2::async_runtime::spawn_blocking(
      [client = std::move(client), on_list = std::move(on_list), on_outcome = std::move(on_outcome)] {
        std::optional<std::string> error;
        auto devices = noting_failure(get_devices(client), error);
        qelt2::async_runtime::run_on_ui_thread([on_list, on_outcome, devices = std::move(devices), error]() mutable {
          if (devices) on_list(std::move(*devices));
          on_outcome(std::move(error));
        });
      });
}

namespace {

// What the connection's handlers share with the slot; it holds no connection, so that the
// handlers and the connection do not keep each other alive.
struct ListenerState {
  ListenerState(ApiClient client, std::vector<json::Uuid> device_ids, LiveSignals signals, LiveListenerSlot* slot,
                qelt2::async_runtime::Clock& clock)
      : client(std::move(client)),
        device_ids(std::move(device_ids)),
        signals(std::move(signals)),
        slot(slot),
        drops("WS live listener", clock) {}

  ApiClient client;
  std::vector<json::Uuid> device_ids;
  LiveSignals signals;
  // Used on the UI thread, and only while `current` holds: the slot clears it before it goes.
  LiveListenerSlot* slot;
  // Cleared on the UI thread when the listener is replaced or ended; every posted change checks
  // it there before it touches a signal.
  std::atomic<bool> current{true};
  // The session was checked after a refused handshake; cleared when a connection opens.
  std::atomic<bool> session_checked{false};

  // What was received and not yet taken by the UI thread, and how much of it fell out.
  std::mutex pending_mutex;
  LiveBatch pending;
  std::size_t dropped = 0;
  // A drain is posted or waiting for its turn.
  bool drain_scheduled = false;

  // On the UI thread.
  DropLog drops;
};

// Runs `change` on the UI thread if the listener is still current there.
template <class Change>
void post_if_current(const std::shared_ptr<ListenerState>& state, Change change) {
  qelt2::async_runtime::run_on_ui_thread([state, change = std::move(change)]() mutable {
    if (state->current) change();
  });
}

void show_status(const std::shared_ptr<ListenerState>& state, ConnectionStatus status) {
  post_if_current(state, [state, status] { state->signals.server_status.set(status); });
}

// Shows at once what the server's answer to a ping says, rather than at the next ping of the loop.
void ping_now(const std::shared_ptr<ListenerState>& state) {
  if (!state->current) return;
  qelt2::async_runtime::spawn_blocking([state] { show_status(state, status_of_ping(ping_once(state->client))); });
}

void reload_devices_for(const std::shared_ptr<ListenerState>& state) {
  reload_devices_task(
      state->client,
      [state](std::vector<models::Device> devices) {
        if (state->current) state->signals.devices.set(models::share_list(std::move(devices)));
      },
      [state](std::optional<std::string> error) {
        if (state->current)
          report_outcome(state->signals.background_failure, BackgroundTask::DeviceReload, std::move(error));
      });
}

void post_drain(const std::shared_ptr<ListenerState>& state);

// On the UI thread: applies what came, then, while more keeps coming, the next drain waits its
// turn so that frames are drawn in between.
void drain(const std::shared_ptr<ListenerState>& state) {
  LiveBatch batch;
  std::size_t dropped = 0;
  {
    std::lock_guard lock(state->pending_mutex);
    batch = std::exchange(state->pending, LiveBatch{});
    dropped = std::exchange(state->dropped, 0);
  }
  apply_live_batch(state->signals, std::move(batch), [state] { reload_devices_for(state); });
  state->drops.add(dropped);
  {
    std::lock_guard lock(state->pending_mutex);
    if (state->pending.empty()) {
      state->drain_scheduled = false;
      return;
    }
  }
  qelt2::async_runtime::runtime_clock().call_after(LIVE_DRAIN_SPACING, [state] { post_drain(state); });
}

void post_drain(const std::shared_ptr<ListenerState>& state) {
  post_if_current(state, [state] { drain(state); });
}

// On the runtime's threads: the message waits in the bounded batch for the UI thread.
void receive(const std::shared_ptr<ListenerState>& state, M message) {
  {
    std::lock_guard lock(state->pending_mutex);
    state->dropped += state->pending.add(std::move(message));
    if (state->pending.empty() || std::exchange(state->drain_scheduled, true)) return;
  }
  post_drain(state);
}

// A declined handshake may only mean that the server restarted and forgot the token: the
// session check tells that from a refusal of the socket alone.
void check_refused_session(const std::shared_ptr<ListenerState>& state) {
  if (!state->current || state->session_checked.exchange(true)) return;
  session_check_task(state->client, [state](ApiResult<models::UserInfo> user) {
    if (!state->current) return;
    if (user || !refuses_token(user.error())) {
      live_log().warn("WS live listener: токен не отклонён ({}), переподключение...",
                      user ? "сеанс подтверждён" : user.error().to_string());
      return;
    }
    live_log().warn("WS live listener: токен отклонён, сеанс завершён");
    // The refusal is an answer: the server is there.
    state->signals.server_status.set(ConnectionStatus::Online);
    auto end_session = state->signals.end_refused_session;
    state->slot->end();
    end_session();
  });
}

void subscribe(const std::shared_ptr<ListenerState>& state, const WsWriter& writer) {
  live_log().info("WS live listener подключён");
  state->session_checked = false;
  show_status(state, ConnectionStatus::Online);
  if (state->device_ids.empty()) return;
  ws_send(writer, {models::WsClientMessage::Subscribe{state->device_ids}}, [](qelt2::expected<void, std::string> sent) {
    if (!sent) live_log().warn("WS ошибка подписки: {}", sent.error());
  });
}

WsKeepHandlers listener_handlers(const std::shared_ptr<ListenerState>& state) {
  return {
      .on_open = [state](const WsWriter& writer) { subscribe(state, writer); },
      .on_message = [state](M message) { receive(state, std::move(message)); },
      .on_connect_failed =
          [state](const WsConnectError& error) {
            if (state->current) live_log().warn("WS live listener: ошибка подключения: {}", error.message);
            ping_now(state);
            if (error.refuses_token()) check_refused_session(state);
          },
      .on_lost =
          [state] {
            if (state->current) live_log().warn("WS live listener: соединение потеряно, переподключение...");
            show_status(state, ConnectionStatus::Checking);
            ping_now(state);
          },
  };
}

}  // namespace

struct LiveListenerSlot::Listener {
  std::shared_ptr<ListenerState> state;
  WsKeepConnected connection;
};

LiveListenerSlot::LiveListenerSlot(qelt2::async_runtime::Clock& clock) : clock_(clock) {}

LiveListenerSlot::~LiveListenerSlot() { end(); }

void LiveListenerSlot::replace(ApiClient client, std::vector<json::Uuid> device_ids, LiveSignals signals) {
  end();
  auto state = std::make_shared<ListenerState>(client, std::move(device_ids), std::move(signals), this, clock_);
  current_ = std::make_shared<Listener>(
      Listener{state, WsKeepConnected(client.base_url(), client.token().value_or(""), listener_handlers(state), clock_,
                                      WsOptions{.clock = &clock_})});
}

void LiveListenerSlot::end() {
  if (!current_) return;
  current_->state->current = false;
  current_->connection.stop();
  current_.reset();
}

LiveListenerSlot& live_listener() {
  // Leaked: detached tasks may still post to it while the program ends.
  static auto* slot = new LiveListenerSlot();
  return *slot;
}

}  // namespace orvel_nuv::api
