#include "orvel_nuv/pages/dashboard/event_row_texts.h"

#include <array>
#include <chrono>

#include <fmt/format.h>

#include "orvel_nuv/i18n/param_names.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/json/now.h"

namespace orvel_nuv::pages::dashboard {

ReadingValueTexts reading_value_texts(const models::Reading& reading, i18n::Language lang) {
  if (reading.values.empty()) return {"", "—"};
  const models::RegisterValue& first = reading.values.front();
  return {std::string(i18n::param_display_name(first.name, lang)), fmt::format("{:.2f} {}", first.value, first.unit)};
}

std::string fault_reason_text(const models::PollStatus& status, i18n::Language lang) {
  using Kind = models::PollStatus::Kind;
  switch (status.kind) {
    case Kind::Timeout: return std::string(i18n::translate("status.timeout", lang));
    case Kind::CrcError: return std::string(i18n::translate("status.crc", lang));
    case Kind::ConnectionError: return std::string(i18n::translate("status.no_connection", lang));
    case Kind::DeviceError: return status.message;
    case Kind::Ok: break;
  }
  return "—";
}

std::string age_text(const json::DateTime& then) {
  const json::DateTime now = json::now();
  const std::int64_t secs = std::max<std::int64_t>((now.seconds - then.seconds).count() - (now.nanos < then.nanos), 0);
  struct Unit {
    std::int64_t below;
    std::int64_t size;
    const char* name;
  };
  static constexpr std::array<Unit, 3> UNITS{{{60, 1, "сек"}, {3600, 60, "мин"}, {86400, 3600, "ч"}}};
  for (const Unit& unit : UNITS)
    if (secs < unit.below) return fmt::format("{} {}", secs / unit.size, unit.name);
  return fmt::format("{} дн", secs / 86400);
}

std::string read_state_text(const std::optional<json::DateTime>& last_ok, i18n::Language lang) {
  if (!last_ok) return std::string(i18n::translate("dashboard.events.never_read", lang));
  return std::string(i18n::translate("dashboard.events.last_seen", lang)) + " " + age_text(*last_ok);
}

}  // namespace orvel_nuv::pages::dashboard
