/*
 * Turns one edited table cell into a save request and, once the save succeeds, bumps the reload
 * counter; the table in memory is left unchanged. The cell's position is checked first, then the
 * number, then the device, and only a bad number or a refused save raises a notice.
 */
#include "orvel_nuv/pages/readings/override_commit.h"

#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/api/refusal_text.h"
#include "qelt2/core/log.h"
#include "qelt2/core/unicode.h"

namespace orvel_nuv::pages::readings {

void override_saved(const qelt2::signal::Signal<std::uint64_t>& reload) {
  reload.update([](std::uint64_t& value) { ++value; });
}

void reading_override_commit(const ReadingEditContext& context, std::uint64_t row, std::size_t column,
                             std::string_view, std::string_view edited) {
  const ReadingsData& data = *context.data;
  // With one data row and two parameters, row 0 with column 1 or 2 passes; row 1 and column 3
  // return silently.
  if (column == 0 || row >= data.rows.size() || column > data.columns.size()) return;
  const std::optional<double> value = api::parse_override_value(qelt2::unicode::trim(edited));
  if (!value) {
    qelt2::log::logger(api::READINGS_VIEW_LOG_TARGET)
        .warn("Override: не удалось распарсить '{}': {}", edited, "invalid float literal");
    context::show_notice(context.notice, context::NoticeKind::Error, "readings.override_invalid", edited);
    return;
  }
  if (!context.device) return;
  models::ReadingOverrideRequest request;
  request.device_id = *context.device;
  request.timestamp = data.rows[row].timestamp;
  request.data_type = context.kind;
  request.param_name = data.columns[column - 1].name;
  request.override_value = *value;
  // Each callback keeps its own copy of its signal, so neither needs `context` to outlive this
  // call.
  api::save_reading_override_task(
      context.client, std::move(request), [reload = context.reload_counter] { override_saved(reload); },
      [notice = context.notice](api::ApiError error) {
        context::show_notice(notice, context::NoticeKind::Error, "readings.override_failed", api::refusal_text(error));
      });
}

}  // namespace orvel_nuv::pages::readings
