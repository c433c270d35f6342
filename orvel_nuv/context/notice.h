#pragma once

// A short message for the user (a refused change, a failed export, a finished save), shown by
// the status bar until the user dismisses it, a newer one replaces it or its time is over; a
// failure also ends when the same action later succeeds or the user signs in again.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/i18n/language.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::context {

enum class NoticeKind : std::uint8_t { Error, Success };

struct Notice {
  NoticeKind kind = NoticeKind::Error;
  // The translation key of the message.
  std::string text_key;
  // What went wrong, after the message; empty for none.
  std::string detail;
  // The translation key of a reason the client words itself, shown before the detail in the
  // language of the moment; empty for none.
  std::string reason_key = {};
  // Tells one showing from another of the same text; no part of the notice's value.
  std::uint64_t shown = 0;
  bool operator==(const Notice& other) const {
    return kind == other.kind && text_key == other.text_key && detail == other.detail && reason_key == other.reason_key;
  }
};

using NoticeSignal = qelt2::signal::Signal<std::optional<Notice>>;

// The most of a detail that is shown, in bytes.
inline constexpr std::size_t NOTICE_DETAIL_LIMIT = 200;

// A detail fit for the status bar: its first line, cut on a character boundary to the limit
// (an ellipsis marks the cut), with what follows "Bearer" or a "token" key masked.
std::string notice_detail(std::string_view raw);

// The text with what follows "Bearer" or a "token" key masked, in one pass over the text.
std::string mask_secrets(std::string_view text);

// At most `max_bytes` of the whole text, cut on a character boundary before it is masked (an
// ellipsis marks the cut): a line of a log that shows an error from outside.
std::string masked_excerpt(std::string_view raw, std::size_t max_bytes);

// How long a notice stays on the status bar: a success a glance, a failure time enough to read
// its reason whole (in the tooltip when the bar cuts it).
inline constexpr std::chrono::seconds SUCCESS_NOTICE_TIME{5};
inline constexpr std::chrono::seconds FAILURE_NOTICE_TIME{30};

// Replaces the shown notice; from any thread. It is taken away after its time on `clock` unless
// a newer notice replaced it.
void show_notice(const NoticeSignal& notice, NoticeKind kind, std::string_view text_key, std::string_view detail = {},
                 qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());
void show_notice(const NoticeSignal& notice, Notice shown,
                 qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());
// What the status bar says of the notice after its message: the reason, then the detail.
std::string notice_reason(const Notice& shown, i18n::Language language);
void dismiss_notice(const NoticeSignal& notice);
// Takes away the shown failure of `text_key` (its action has since succeeded), or, without a
// key, any shown failure (the user signed in again); on the UI thread, so that a failure told
// after the success is not taken.
void end_failure_notice(const NoticeSignal& notice, std::optional<std::string_view> text_key = std::nullopt);

}  // namespace orvel_nuv::context
