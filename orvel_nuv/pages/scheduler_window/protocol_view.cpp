/*
 * Requests the protocol logs of one device and draws them as blocks of text. Opening the log
 * stores the device, raises the open flag and starts the request; the request resets protocol_logs
 * and fills it when the reply comes. The view reads these signals with tracking, so it follows
 * from loading to the logs or the failure. Going back only lowers the open flag and leaves the
 * device and its logs in the state.
 */
#include "orvel_nuv/pages/scheduler_window/protocol_view.h"

#include <fmt/format.h>

#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/components/scheduler_looks/looks.h"
#include "orvel_nuv/components/scheduler_looks/parts.h"
#include "qelt2/core/debug_text.h"
#include "qelt2/widgets/scroll/scroll_view.h"

namespace orvel_nuv::pages::scheduler_window {

namespace w = qelt2::widgets;
// The window is written in the words of its styled parts and looks.
using namespace components::scheduler_looks;

namespace {

constexpr std::string_view BACK_GLYPH = "\xEE\x97\x8B";  // U+E5CB
constexpr std::string_view LOADING_TEXT = "Загрузка...";

std::string status_text(const models::PollStatus& status) {
  using K = models::PollStatus::Kind;
  switch (status.kind) {
    case K::Ok: return "Ok";
    case K::Timeout: return "Timeout";
    case K::CrcError: return "CrcError";
    case K::ConnectionError: return "ConnectionError";
    // Any kind not named above ends here and is the only one shown with its message.
    default: return "DeviceError(" + qelt2::debug_str(status.message) + ")";
  }
}

// `after` is 0 for lines logged before the first exchange and n + 1 for lines that follow exchange
// n. Lines keep their stored order within a place, and a line whose number matches no place is not
// drawn.
void add_log_lines(Column& column, const models::ProtocolLog& log, std::uint32_t after) {
  for (const auto& line : log.log_lines) {
    if (line.after_sequence == after) column.child(small_text(line.text, "scheduler-journal-log-line", 12));
  }
}

Column exchange_lines(const models::ExchangeEntry& e) {
  Column lines = Column().with_gap(0);
  lines.child(small_text(fmt::format("#{} {} ({}ms)", e.sequence, e.description, e.duration_ms),
                         "scheduler-journal-msg-info", 12));
  // The request is shown in full, while the response goes through shown_response, which shortens
  // long ones. An empty one of either gets no line.
  if (!e.request_hex.empty()) lines.child(small_text("  TX: " + e.request_hex, "t-muted", 11));
  if (!e.response_hex.empty()) lines.child(small_text("  RX: " + shown_response(e.response_hex), "t-muted", 11));
  if (e.error) lines.child(small_text("  ERR: " + *e.error, "scheduler-journal-msg-error", 11));
  return lines;
}

// The retry after a failed request.
Column failure_view(const PanelEnv& env, const std::string& error, i18n::Language lang) {
  return Column()
      .with_gap(8)
      .child(text(std::string(i18n::translate("scheduler.protocol_failed", lang)) + ": " + error,
                  "scheduler-journal-msg-error"))
      .child(text_button(std::string(i18n::translate("btn.retry", lang)),
                         w::Callback<>([env] { request_protocol_logs(env); })));
}

Column log_content(const PanelEnv& env, const ProtocolLogs& logs, i18n::Language lang) {
  // Must come before the other checks: a failed reply is also marked loaded and has no logs, so it
  // would otherwise read as a device without logs.
  if (logs.error) return failure_view(env, *logs.error, lang);
  Column content = Column().with_gap(8);
  if (!logs.loaded) return std::move(content).child(text(std::string(LOADING_TEXT), "t-muted"));
  if (logs.logs.empty()) {
    return std::move(content).child(text(std::string(i18n::translate("scheduler.no_protocol_logs", lang)), "t-muted"));
  }
  for (const auto& log : logs.logs) content.child(protocol_log_block(log));
  return content;
}

}  // namespace

void request_protocol_logs(const PanelEnv& env) {
  const auto device = env.state.protocol_device.get_untracked();
  if (!device) return;
  // Back to the loading state, so that neither another device's logs nor an earlier failure stays
  // on screen during the wait.
  env.state.protocol_logs.set(ProtocolLogs{});
  api::protocol_logs_task(env.auth.api, device->first, [s = env.state, id = device->first](auto result) {
    // The user may have opened another device meanwhile. If A was asked for and B is now shown,
    // A's reply is dropped and B's state is untouched. Two requests for the same device both pass,
    // and the reply that comes last stays.
    const auto shown = s.protocol_device.get_untracked();
    if (!shown || !(shown->first == id)) return;
    if (result) return s.protocol_logs.set(ProtocolLogs{true, std::move(*result), std::nullopt});
    s.protocol_logs.set(ProtocolLogs{true, {}, context::notice_detail(result.error().to_string())});
  });
}

void open_protocol_log(const PanelEnv& env, json::Uuid device_id, std::string device_name) {
  // The device must be stored before the request, which takes the id from the state and does
  // nothing when there is none.
  env.state.protocol_device.set(std::pair(device_id, std::move(device_name)));
  env.state.protocol_open.set(true);
  request_protocol_logs(env);
}

Column protocol_log_block(const models::ProtocolLog& log) {
  // Every status other than Ok, a timeout included, takes the error classes for both the status
  // text and the header line.
  const bool ok = log.result_status.kind == models::PollStatus::Kind::Ok;
  Column block = Column().with_gap(4);
  block.child(boxed(centred_row()
                        .child(text(i18n::local_time_text(log.timestamp, i18n::TimePattern::ClockDate),
                                    "scheduler-journal-time"))
                        .child(small_text(status_text(log.result_status),
                                          ok ? "scheduler-journal-msg-success" : "scheduler-journal-msg-error", 12))
                        .child(empty_box("grow"))
                        .child(small_text(fmt::format("{} ms", log.total_duration_ms), "t-muted", 12)),
                    ok ? "scheduler-journal-entry scheduler-journal-entry-success"
                       : "scheduler-journal-entry scheduler-journal-entry-error"));
  add_log_lines(block, log, 0);
  // Exchanges are drawn in the order they are stored, without sorting by sequence.
  for (const auto& exchange : log.exchanges) {
    block.child(exchange_lines(exchange));
    // For exchange 1 this picks the lines with after_sequence 2, because 0 is taken by the lines
    // before the first exchange.
    add_log_lines(block, log, exchange.sequence + 1);
  }
  return block;
}

Column protocol_log_view(const PanelEnv& env) {
  const i18n::Language lang = env.app.language.get();
  const auto device = env.state.protocol_device.get();
  const ProtocolLogs logs = env.state.protocol_logs.get();
  std::string title(i18n::translate("scheduler.protocol_log", lang));
  // Without a device the title stays the plain translated text.
  if (device) title = fmt::format("{}: {}", title, device->second);
  auto header = centred_row()
                    .child(button(std::string(i18n::translate("btn.back", lang)), BACK_GLYPH, "text",
                                  w::Callback<>([open = env.state.protocol_open] { open.set(false); })))
                    .child(text(std::move(title), "scheduler-panel-section-title"));
  auto body = w::scroll::ScrollView(log_content(env, logs, lang)).with_scrollbar_width(8);
  return Column().with_gap(8).child(std::move(header)).child(boxed(boxed(std::move(body), "scheduler-panel-journal"), "grow"));
}

}  // namespace orvel_nuv::pages::scheduler_window
