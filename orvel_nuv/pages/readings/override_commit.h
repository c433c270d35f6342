#pragma once

// A corrected table cell saved on the server as a reading override; the page then reloads, so
// the value, its mark and the totals come from the server.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/pages/readings/readings_data.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::readings {

// What the edit handler needs, fixed when the table is built.
struct ReadingEditContext {
  qelt2::signal::Signal<std::uint64_t> reload_counter;
  api::ApiClient client;
  // The rows' time stamps and the columns' parameter codes.
  std::shared_ptr<const ReadingsData> data;
  models::DataKind kind = models::DataKind::Daily;
  std::optional<json::Uuid> device;
  context::NoticeSignal notice;
};

// Each call notifies, so every save reloads once.
void override_saved(const qelt2::signal::Signal<std::uint64_t>& reload);

// Column 0 is the date; the totals row and the date change nothing. A text that is not a
// finite number (a comma reads as the decimal point) is refused and told.
void reading_override_commit(const ReadingEditContext& context, std::uint64_t row, std::size_t column,
                             std::string_view previous, std::string_view edited);

}  // namespace orvel_nuv::pages::readings
