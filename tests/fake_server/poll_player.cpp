/*
 * Plays a scripted list of poll events to a device's subscribers, one event per timer step. A
 * session is created by start but begins to play only once the device has a subscriber, either at
 * once or through device_subscribed. It leaves the session map when it is stopped, meets a closing
 * event or runs out of events, and a successful end also produces a stored reading.
 */
#include "tests/fake_server/poll_player.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/ids.h"
#include "tests/fake_server/store.h"
#include "tests/fake_server/timestamp.h"
#include "tests/fake_server/ws_hub.h"

namespace tests::fake_server {

struct PollPlayer::Session {
  Session(boost::asio::io_context& io, std::string device, std::vector<std::string> frames)
      : device_id(std::move(device)), session_id(new_uuid()), events(std::move(frames)), timer(io) {}
  std::string device_id;
  std::string session_id;
  // The session's own copy of the script, so set_events affects only sessions started later.
  std::vector<std::string> events;
  std::size_t next = 0;
  bool playing = false;
  // Cancelling the timer does not recall a handler that is already queued without an error; this
  // flag makes send_next ignore it.
  bool stopped = false;
  boost::asio::steady_timer timer;
};

namespace {

std::string event_kind(const std::string& event_json) {
  // Parses without exceptions: invalid JSON gives a discarded value, which is no object, so the
  // kind is empty and playback goes on to the next event.
  const Json event = Json::parse(event_json, nullptr, false);
  return event.is_object() ? text_of(event, "kind") : std::string();
}

}  // namespace

// The values are fixed; only the device and the time vary.
Json current_reading(const std::string& device_id) {
  return {{"device_id", device_id},
          {"timestamp", format_time(now())},
          {"data_type", "current"},
          {"values", Json::array({{{"name", "heat_supply_ta1"}, {"value", 1532.118}, {"unit", "Гкал"}},
                                  {{"name", "temp_supply_ta1"}, {"value", 71.5}, {"unit", "°C"}}})},
          {"status", "ok"}};
}

std::vector<std::string> default_poll_events() {
  return {
      R"({"kind":"step_changed","payload":"connecting"})",
      R"({"kind":"log_line","payload":"Подключение к прибору"})",
      R"({"kind":"step_changed","payload":"identifying"})",
      R"({"kind":"exchange","payload":{"sequence":1,"description":"Идентификация","request_hex":"01 11","response_hex":"01 11 05 4B 41 52 41 54","duration_ms":48,"error":null}})",
      R"({"kind":"step_changed","payload":"reading"})",
      R"({"kind":"log_line","payload":"Чтение часового архива"})",
      R"({"kind":"exchange","payload":{"sequence":2,"description":"Часовой архив","request_hex":"01 03 00 10 00 08","response_hex":"01 03 10 00 00 05 FA","duration_ms":95}})",
      R"({"kind":"duplicate_found","payload":{"count":2}})",
      R"({"kind":"step_changed","payload":"done"})",
      R"({"kind":"finished","payload":{"readings_count":24,"total_duration_ms":1310}})",
  };
}

PollPlayer::PollPlayer(boost::asio::io_context& io, WsHub& hub, Store& store)
    : io_(io), hub_(hub), store_(store), events_(default_poll_events()) {}

PollPlayer::~PollPlayer() = default;

std::string PollPlayer::start(const std::string& device_id) {
  // Ends an earlier run of the device first, so that a device has at most one session.
  stop(device_id);
  auto session = std::make_shared<Session>(io_, device_id, events_);
  // Stored before playing, because a script whose first event is "finished" ends inside play and
  // removes this entry again.
  sessions_[device_id] = session;
  // A client that subscribed before starting gets the first event before the start's answer.
  if (hub_.has_subscribers(device_id)) play(session);
  // Read through the local pointer, which is valid even if the session has already left the map.
  return session->session_id;
}

bool PollPlayer::stop(const std::string& device_id) {
  const auto it = sessions_.find(device_id);
  if (it == sessions_.end()) return false;
  it->second->stopped = true;
  it->second->timer.cancel();
  // Comes last since device_id may be the map's own key, as in stop_all, and is gone after the
  // erase.
  sessions_.erase(it);
  return true;
}

void PollPlayer::stop_all() {
  while (!sessions_.empty()) stop(sessions_.begin()->first);
}

// Counts sessions still waiting for a subscriber as well as those playing.
std::size_t PollPlayer::running() const { return sessions_.size(); }

void PollPlayer::device_subscribed(const std::string& device_id) {
  const auto it = sessions_.find(device_id);
  // The playing flag keeps a second subscriber from starting the script twice.
  if (it != sessions_.end() && !it->second->playing) play(it->second);
}

void PollPlayer::set_events(std::vector<std::string> events_json) { events_ = std::move(events_json); }
// Read at each step, so it also changes sessions already playing, from their next wait on.
void PollPlayer::set_step_delay(std::chrono::milliseconds delay) { step_delay_ = delay; }

void PollPlayer::play(const std::shared_ptr<Session>& session) {
  session->playing = true;
  send_next(session);
}

void PollPlayer::send_next(const std::shared_ptr<Session>& session) {
  if (session->stopped) return;
  // A script without "finished" or "failed" ends here, one step delay after its last event and
  // without a reading.
  if (session->next == session->events.size()) return finish(session, false);
  const std::string& event = session->events[session->next++];
  // The event is JSON text already and goes in unquoted. The ids are placed between quotes as they
  // are, so a device id must not contain characters that JSON escapes.
  const std::string data = R"({"device_id":")" + session->device_id + R"(","session_id":")" + session->session_id +
                           R"(","event":)" + event + "}";
  hub_.send_to_subscribers(session->device_id, ws_message("poll_progress", data));
  const std::string kind = event_kind(event);
  // Either kind closes the session, and events after it in the script are not sent.
  if (kind == "finished" || kind == "failed") return finish(session, kind == "finished");
  session->timer.expires_after(step_delay_);
  // The handler shares the session, so it stays alive after stop has removed it from the map.
  session->timer.async_wait([this, session](const boost::system::error_code& error) {
    if (!error) send_next(session);
  });
}

void PollPlayer::finish(const std::shared_ptr<Session>& session, bool finished) {
  if (finished) {
    Json reading = current_reading(session->device_id);
    hub_.send_to_subscribers(session->device_id, ws_message("new_reading", reading.dump()));
    store_.readings.push_back(std::move(reading));
  }
  const auto it = sessions_.find(session->device_id);
  // Removes only this session's own entry, not that of another run of the device. `session` may
  // refer to the pointer inside the map, as when device_subscribed starts the play, so nothing may
  // use it after the erase.
  if (it != sessions_.end() && it->second == session) sessions_.erase(it);
}

}  // namespace tests::fake_server
