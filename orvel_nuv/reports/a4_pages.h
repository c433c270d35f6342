#pragma once

// The A4 sheets of a table, as printed and previewed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/reports/table_data.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::reports {

// The data rows one sheet holds.
inline constexpr std::size_t ROWS_PER_A4_PAGE = 20;

// The sheets of one device and month: copies, never a signal.
struct A4Sheets {
  std::optional<models::Device> device;
  std::optional<models::Facility> facility;
  models::DataKind kind = models::DataKind::Daily;
  std::int32_t year = 0;
  std::uint32_t month = 1;
  std::shared_ptr<const ReadingsData> data;
  i18n::Language language = i18n::Language::Ru;
};

// The sheets one under another.
qelt2::widgets::containers::Column a4_print_pages(const A4Sheets& sheets);

}  // namespace orvel_nuv::reports
