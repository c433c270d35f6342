#include "orvel_nuv/pages/polling/poll_actions.h"

#include <string>
#include <utility>

#include "orvel_nuv/api/poll_calls.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/shown_line.h"
#include "orvel_nuv/pages/polling/poll_form.h"
#include "orvel_nuv/pages/polling/poll_progress.h"

namespace orvel_nuv::pages::polling {

namespace {

using context::NoticeKind;

void append_line(const PollPanelState& state, std::string line) {
  state.log.set(appended(state.log.get_untracked(), {std::move(line)}));
}

// What the stop's answer means for the panel: stopped, or the text of the refusal.
std::optional<std::string> stop_refusal(const api::ApiResult<models::StopPollResponse>& answer, i18n::Language lang) {
  if (!answer) return context::masked_excerpt(answer.error().to_string(), models::SHOWN_LINE_BYTES);
  if (!answer->stopped) return i18n::translated("poll.not_polling", lang);
  return std::nullopt;
}

void stop_answered(const PollPanelState& state, const api::PollHandle& stream,
                   const api::ApiResult<models::StopPollResponse>& answer) {
  const i18n::Language lang = state.language.get_untracked();
  if (const std::optional<std::string> refusal = stop_refusal(answer, lang)) {
    append_line(state, poll_stamp() + i18n::translated("poll.stop_failed", lang) + ": " + *refusal);
    return context::show_notice(state.notice, NoticeKind::Error, "poll.stop_failed", *refusal);
  }
  stream.stop();
  set_poll_phase(state, PollPhase::Idle);
  append_line(state, poll_stamp() + "Опрос остановлен пользователем");
}

}  // namespace

void select_mode(const PollPanelState& state, PollMode mode) { state.mode.set(mode); }

void set_kind(const PollPanelState& state, std::size_t index, bool ticked) {
  if (index < state.kinds.size()) state.kinds[index].set(ticked);
}

void set_show_hex(const PollPanelState& state, bool on) {
  state.show_hex.set(on);
  if (state.settings) config::update(*state.settings, [on](config::Settings& s) { s.set_poll_show_hex(on); });
}

void clear_poll_log(const PollPanelState& state) {
  state.log.set({});
  state.phase.set(PollPhase::Idle);
}

void start_poll(const SharedPollState& state) {
  if (start_held(*state)) return;
  if (is_running(state->phase.get_untracked()))
    return context::show_notice(state->notice, NoticeKind::Error, "poll.already_running");
  const PollForm form = read_form(*state);
  auto request = poll_request(form);
  if (!request) {
    if (request.error() == PollFormError::BadPeriod)
      context::show_notice(state->notice, NoticeKind::Error, "poll.bad_period");
    return;
  }
  // A poll still followed from an earlier start writes no more into this log.
  state->stream->stop();
  state->phase.set(PollPhase::Connecting);
  append_line(*state, poll_stamp() + "Запрос: " + ticked_kind_names(form));
  *state->stream = api::start_poll_task(state->api, state->device_id, std::move(*request),
                                        [weak = std::weak_ptr<const PollPanelState>(state)](api::PollUpdate update) {
                                          if (const auto alive = weak.lock()) apply_poll_update(*alive, update);
                                        });
}

void stop_poll(const SharedPollState& state) {
  if (!is_running(state->phase.get_untracked())) return;
  api::stop_poll_task(state->api, state->device_id,
                      [weak = std::weak_ptr<const PollPanelState>(state), stream = *state->stream](
                          api::ApiResult<models::StopPollResponse> answer) {
                        if (const auto alive = weak.lock()) stop_answered(*alive, stream, answer);
                      });
}

}  // namespace orvel_nuv::pages::polling
