/*
 * Turns an archive kind or a month number into its Russian name, and gives an empty view for a
 * value outside its table.
 */
#include "orvel_nuv/pages/archive_calendar/archive_kinds.h"

namespace orvel_nuv::pages::archive_calendar {

std::string_view archive_kind_name(models::DataKind kind) {
  constexpr std::array<std::string_view, 9> NAMES{
      "Текущие показания",  "Часовой архив", "Суточный архив", "Помесячный архив",  "Архив",
      "Интегральный архив", "Аварийный архив", "События",       "Защищённый журнал",
  };
  // The names stand in the order of the enumerators' values. The cast is unsigned, so one bounds
  // check also covers a negative value.
  const auto index = static_cast<std::size_t>(kind);
  return index < NAMES.size() ? NAMES[index] : std::string_view{};
}

std::string_view month_name(std::uint32_t month) {
  constexpr std::array<std::string_view, 12> NAMES{"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                                   "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
  // Months count from 1: 4 reads NAMES[3], "Апрель".
  return month >= 1 && month <= 12 ? NAMES[month - 1] : std::string_view{};
}

}  // namespace orvel_nuv::pages::archive_calendar
