#include "orvel_nuv/api/poll_session.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "orvel_nuv/api/drop_log.h"
#include "orvel_nuv/api/live_events.h"
#include "orvel_nuv/api/poll_calls.h"
#include "orvel_nuv/api/ws_client.h"
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/async_runtime/ui_task_queue.h"

namespace orvel_nuv::api {

namespace {

using models::PollProgressEvent;
using qelt2::async_runtime::Clock;

// Held back until the start answers, and waiting for the UI thread: the newest so many. Updates
// that only add to the panel's lists or move its phase give way first; the rest come once.
constexpr std::size_t EARLY_KEPT = 1000;
constexpr std::size_t PENDING_UPDATES = 500;

bool gives_way(const PollUpdate& update) {
  return std::holds_alternative<PollLogLine>(update) || std::holds_alternative<PollExchange>(update) ||
         std::holds_alternative<PollPhaseChanged>(update) || std::holds_alternative<PollDuplicatesSkipped>(update);
}

// One started poll and its socket. Every change happens under `mutex`, and updates are posted
// while it is held, so that the panel sees them in the order they came.
class PollSession : public std::enable_shared_from_this<PollSession> {
 public:
  PollSession(ApiClient client, json::Uuid device_id, models::PollRequest request, PollUpdateHandler on_update,
              Clock& clock, Clock::Duration idle_timeout, std::shared_ptr<PollHandle::Control> control)
      : control_(std::move(control)),
        client_(std::move(client)),
        device_id_(device_id),
        request_(std::move(request)),
        on_update_(std::move(on_update)),
        clock_(clock),
        idle_timeout_(idle_timeout),
        drops_("Опрос", clock) {}

  // Stopped by its handle: reads nothing more and closes its socket.
  void stop() {
    std::lock_guard lock(mutex_);
    if (!ended_) close();
  }

  void start() {
    const auto token = client_.token();
    if (!token) return post(PollStartFailed{no_token_error()});
    ws_connect(client_.base_url(), *token,
               [self = shared_from_this()](auto connected) { self->connected(std::move(connected)); });
  }

 private:
  void connected(qelt2::expected<WsConnection, WsConnectError> connection) {
    if (!connection) return post(PollConnectFailed{std::move(connection.error().message)});
    {
      std::lock_guard lock(mutex_);
      writer_ = std::move(connection->first);
      reader_ = std::move(connection->second);
    }
    if (control_->stopped) return stop();
    read_next(*reader_);
    const models::WsClientMessage subscribe{models::WsClientMessage::Subscribe{{device_id_}}};
    ws_send(*writer_, subscribe, [self = shared_from_this()](qelt2::expected<void, std::string> sent) {
      if (!sent) self->post_locked(PollSubscribeFailed{std::move(sent.error())});
      if (self->control_->stopped) return;
      // A server that pushes without a subscription is followed all the same.
      qelt2::async_runtime::spawn_blocking(
          [self] { self->started(start_poll(self->client_, self->device_id_, self->request_)); });
    });
  }

  void read_next(const WsReader& reader) {
    ws_next_message(reader, [self = shared_from_this()](std::optional<models::WsServerMessage> message) {
      if (self->received(std::move(message))) self->read_next(*self->reader_);
    });
  }

  // Whether to read on.
  bool received(std::optional<models::WsServerMessage> message) {
    std::lock_guard lock(mutex_);
    if (ended_) return false;
    if (!message) {
      socket_gone_ = true;
      if (session_id_) finish();
      return false;
    }
    if (session_id_) {
      follow(*message);
    } else {
      early_.push_back(std::move(*message));
      if (early_.size() > EARLY_KEPT) {
        early_.pop_front();
        count_dropped();
      }
    }
    return !ended_;
  }

  void started(ApiResult<models::StartPollResponse> reply) {
    std::lock_guard lock(mutex_);
    if (!reply) {
      post(PollStartFailed{std::move(reply.error())});
      return close();
    }
    session_id_ = reply->session_id;
    post(PollSessionStarted{*session_id_});
    last_event_ = clock_.now();
    for (const auto& message : early_) {
      if (ended_) break;
      follow(message);
    }
    early_.clear();
    if (ended_) return;
    if (socket_gone_) return finish();
    watch_idle(idle_timeout_);
  }

  // Counts a message and acts on it when it is of this poll's session. Held-back messages are
  // counted only as they are followed, so that none after the end is.
  void follow(const models::WsServerMessage& message) {
    ++messages_;
    const auto* progress = std::get_if<models::WsServerMessage::PollProgress>(&message.value);
    if (!progress || progress->session_id != *session_id_) return;
    last_event_ = clock_.now();
    std::visit([this](const auto& event) { on_event(event); }, progress->event.value);
  }

  void on_event(models::PollStep step) {
    post(PollPhaseChanged{static_cast<std::uint8_t>(static_cast<int>(step) + 1)});
  }
  void on_event(const std::string& line) { post(PollLogLine{line}); }
  void on_event(const PollProgressEvent::Exchange& exchange) { post(PollExchange{exchange}); }
  void on_event(const PollProgressEvent::DuplicateFound& found) { post(PollDuplicatesSkipped{found.count}); }
  void on_event(const PollProgressEvent::Finished& done) {
    post(PollFinished{done.readings_count, done.total_duration_ms});
    finish();
  }
  void on_event(const PollProgressEvent::Failed& failed) {
    post(PollFailed{failed.error});
    finish();
  }

  void watch_idle(Clock::Duration wait) {
    clock_.call_after(wait, [weak = weak_from_this()] {
      if (const auto self = weak.lock()) self->check_idle();
    });
  }

  void check_idle() {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    const auto quiet = clock_.now() - last_event_;
    if (quiet >= idle_timeout_) return finish();
    watch_idle(idle_timeout_ - quiet);
  }

  void finish() {
    post(PollSocketClosed{messages_});
    close();
  }

  // Sends a close frame and lets go of the socket; the writer lives until the close is done.
  void close() {
    ended_ = true;
    early_.clear();
    if (writer_) ws_close(*writer_, [writer = *writer_](auto) {});
    writer_.reset();
  }

  // Queued for the UI thread in order; while updates keep coming they are handed over at most
  // once a frame.
  void post(PollUpdate update) {
    {
      std::lock_guard lock(pending_mutex_);
      pending_.push_back(std::move(update));
      if (pending_.size() > PENDING_UPDATES) {
        const auto oldest = std::find_if(pending_.begin(), pending_.end(), gives_way);
        if (oldest != pending_.end()) {
          pending_.erase(oldest);
          ++dropped_;
        }
      }
      if (std::exchange(drain_scheduled_, true)) return;
    }
    post_drain();
  }

  void count_dropped() {
    std::lock_guard lock(pending_mutex_);
    ++dropped_;
  }

  void post_drain() {
    qelt2::async_runtime::run_on_ui_thread([self = shared_from_this()] { self->drain(); });
  }

  // The stop is checked when the update runs, so that none posted before it gets through.
  void drain() {
    std::deque<PollUpdate> updates;
    std::size_t dropped = 0;
    {
      std::lock_guard lock(pending_mutex_);
      updates.swap(pending_);
      dropped = std::exchange(dropped_, 0);
    }
    drops_.add(dropped);
    for (PollUpdate& update : updates) {
      if (!control_->stopped) on_update_(std::move(update));
    }
    {
      std::lock_guard lock(pending_mutex_);
      if (pending_.empty()) {
        drain_scheduled_ = false;
        return;
      }
    }
    qelt2::async_runtime::runtime_clock().call_after(LIVE_DRAIN_SPACING, [self = shared_from_this()] { self->post_drain(); });
  }

  void post_locked(PollUpdate update) {
    std::lock_guard lock(mutex_);
    post(std::move(update));
  }

  const std::shared_ptr<PollHandle::Control> control_;
  const ApiClient client_;
  const json::Uuid device_id_;
  const models::PollRequest request_;
  const PollUpdateHandler on_update_;
  Clock& clock_;
  const Clock::Duration idle_timeout_;

  std::mutex mutex_;
  std::optional<WsWriter> writer_;
  std::optional<WsReader> reader_;
  // Known once the start call has answered; messages before that wait in `early_`.
  std::optional<json::Uuid> session_id_;
  std::deque<models::WsServerMessage> early_;
  std::uint32_t messages_ = 0;
  bool socket_gone_ = false;
  bool ended_ = false;
  Clock::TimePoint last_event_{};

  std::mutex pending_mutex_;
  std::deque<PollUpdate> pending_;
  std::size_t dropped_ = 0;
  bool drain_scheduled_ = false;
  // On the UI thread.
  DropLog drops_;
};

}  // namespace

void PollHandle::stop() const {
  if (!control_ || control_->stopped.exchange(true)) return;
  if (control_->close) control_->close();
}

PollHandle start_poll_task(ApiClient client, json::Uuid device_id, models::PollRequest request,
                           PollUpdateHandler on_update, Clock& clock, Clock::Duration idle_timeout) {
  auto control = std::make_shared<PollHandle::Control>();
  auto session = std::make_shared<PollSession>(std::move(client), device_id, std::move(request), std::move(on_update),
                                               clock, idle_timeout, control);
  control->close = [weak = std::weak_ptr<PollSession>(session)] {
    if (const auto self = weak.lock()) self->stop();
  };
  session->start();
  return PollHandle(std::move(control));
}

}  // namespace orvel_nuv::api
