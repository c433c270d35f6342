#include "orvel_nuv/context/notice.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "orvel_nuv/i18n/translate.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/line_excerpt.h"
#include "qelt2/core/utf8.h"

namespace orvel_nuv::context {

namespace {

constexpr std::string_view MASK = "***";

bool is_secret_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || std::string_view("-._~+/=").find(c) != std::string_view::npos;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return out;
}

bool starts_with_scheme(std::string_view text) { return text.size() >= 7 && lower_ascii(text.substr(0, 7)) == "bearer "; }

// The offset of the value after a marker: "bearer" then spaces, or "token" then quotes, spaces
// and one ':' or '=' (and a "Bearer " the value is written with); none when the marker is not
// followed that way.
std::optional<std::size_t> value_after(std::string_view text, std::size_t marker_end, bool is_bearer) {
  std::size_t i = marker_end;
  const auto skip = [&](std::string_view chars) {
    while (i < text.size() && chars.find(text[i]) != std::string_view::npos) ++i;
  };
  if (is_bearer) {
    if (i >= text.size() || text[i] != ' ') return std::nullopt;
    skip(" ");
    return i;
  }
  skip("\" ");
  if (i >= text.size() || (text[i] != ':' && text[i] != '=')) return std::nullopt;
  ++i;
  skip("\" ");
  if (starts_with_scheme(text.substr(i))) {
    i += 6;
    skip(" ");
  }
  return i;
}

}  // namespace

// Replaces every value that follows a marker by the mask (a cut value too: its start is shown
// otherwise).
std::string mask_secrets(std::string_view text) {
  const std::string lower = lower_ascii(text);
  std::string out;
  std::size_t copied = 0;
  std::size_t search = 0;
  // The next place of each marker, looked for again only once the search has passed it, so
  // that no part of the text is searched twice for the same marker.
  std::size_t bearer = lower.find("bearer");
  std::size_t token = lower.find("token");
  while (search < text.size()) {
    if (bearer < search) bearer = lower.find("bearer", search);
    if (token < search) token = lower.find("token", search);
    const std::size_t at = std::min(bearer, token);
    if (at == std::string::npos) break;
    const bool is_bearer = at == bearer;
    const std::size_t marker_end = at + (is_bearer ? 6 : 5);
    search = marker_end;
    const auto value = value_after(text, marker_end, is_bearer);
    if (!value) continue;
    std::size_t end = *value;
    while (end < text.size() && is_secret_char(text[end])) ++end;
    if (end == *value) continue;
    out.append(text.substr(copied, *value - copied)).append(MASK);
    copied = search = end;
  }
  return out.append(text.substr(copied));
}

namespace {

// Cut before masking, so that a huge text costs no more than a short one.
std::string masked_cut(std::string_view shown, bool cut) {
  std::string masked = mask_secrets(shown);
  if (cut) masked += "…";
  return masked;
}

}  // namespace

std::string notice_detail(std::string_view raw) {
  const qelt2::LineExcerpt excerpt = qelt2::first_line_excerpt(raw, NOTICE_DETAIL_LIMIT);
  return masked_cut(excerpt.shown, excerpt.line_cut);
}

std::string masked_excerpt(std::string_view raw, std::size_t max_bytes) {
  const std::string_view shown = qelt2::utf8::truncate_bytes(raw, max_bytes);
  return masked_cut(shown, shown.size() < raw.size());
}

void show_notice(const NoticeSignal& notice, NoticeKind kind, std::string_view text_key, std::string_view detail,
                 qelt2::async_runtime::Clock& clock) {
  show_notice(notice, Notice{kind, std::string(text_key), std::string(detail), {}, 0}, clock);
}

void show_notice(const NoticeSignal& notice, Notice told, qelt2::async_runtime::Clock& clock) {
  static std::atomic<std::uint64_t> showings{0};
  const std::uint64_t shown = ++showings;
  const NoticeKind kind = told.kind;
  told.detail = notice_detail(told.detail);
  told.shown = shown;
  notice.set_always_anywhere(std::move(told));
  clock.call_after(kind == NoticeKind::Success ? SUCCESS_NOTICE_TIME : FAILURE_NOTICE_TIME, [notice, shown] {
    qelt2::async_runtime::run_on_ui_thread([notice, shown] {
      if (const auto current = notice.get_untracked(); current && current->shown == shown) notice.set(std::nullopt);
    });
  });
}

std::string notice_reason(const Notice& shown, i18n::Language language) {
  if (shown.reason_key.empty()) return shown.detail;
  std::string reason(i18n::translate(shown.reason_key, language));
  if (!shown.detail.empty()) reason.append(" (").append(shown.detail).append(")");
  return reason;
}

void dismiss_notice(const NoticeSignal& notice) { notice.set_anywhere(std::nullopt); }

void end_failure_notice(const NoticeSignal& notice, std::optional<std::string_view> text_key) {
  const auto current = notice.get_untracked();
  if (current && current->kind == NoticeKind::Error && (!text_key || current->text_key == *text_key))
    notice.set(std::nullopt);
}

}  // namespace orvel_nuv::context
