/*
 * Turns a series of readings and their overrides into the strings of a table: columns, rows, cell
 * texts and a line of totals. `build_readings_data` hands the work to a TableBuilder, which takes
 * one row from each run of neighbouring readings in the same hour or day, lets overrides replace
 * the read values and sums the numbers it writes. ColumnIndex gives each parameter name its column
 * in the order of first appearance. Numbers in cells and totals both go through
 * `format_reading_value`.
 */
#include "orvel_nuv/pages/readings/data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/readings/average_unit.h"
#include "orvel_nuv/pages/readings/date_range.h"
#include "qelt2/core/number_format.h"

namespace orvel_nuv::pages::readings {

namespace {

constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_DAY = 86400;

std::int64_t epoch_seconds(const json::DateTime& at) { return at.seconds.time_since_epoch().count(); }

// Rounds down for negative `a` too, with `b` positive: -1 / 86400 is 0 with remainder -1, which
// gives -1, so times before 1970 keep their own day.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

std::int64_t period_key(const json::DateTime& at, RowPeriod period) {
  return floor_div(epoch_seconds(at), period == RowPeriod::Hour ? SECONDS_PER_HOUR : SECONDS_PER_DAY);
}

std::string row_label(const json::DateTime& at, RowPeriod period) {
  std::string label = utc_date_text(at);
  if (period == RowPeriod::Hour) {
    const std::int64_t seconds = epoch_seconds(at);
    // The hour within the UTC day: for -1 seconds the day is -1, 86399 seconds remain and the
    // label ends in 23:00.
    label +=
        fmt::format(" {:02}:00", (seconds - floor_div(seconds, SECONDS_PER_DAY) * SECONDS_PER_DAY) / SECONDS_PER_HOUR);
  }
  return label;
}

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// A name alone decides the column, and the unit of its first value stays. Pass the same `columns`
// on every call, as positions in it are remembered.
class ColumnIndex {
 public:
  std::size_t find_or_add(const models::RegisterValue& value, std::vector<ReadingsColumn>& columns) {
    if (auto found = find(value.name, columns)) return *found;
    columns.push_back({value.name, value.unit});
    by_name_.emplace(columns.back().name, columns.size() - 1);
    return columns.size() - 1;
  }

 private:
  // Values mostly come in column order, so the column after the last one found is tried first.
  std::optional<std::size_t> find(std::string_view name, const std::vector<ReadingsColumn>& columns) {
    // After C is found in columns A, B, C `next_` is 3, so the next reading's A goes through the
    // map and sets it to 1; B and C then match without hashing.
    if (next_ < columns.size() && columns[next_].name == name) return next_++;
    const auto it = by_name_.find(name);
    if (it == by_name_.end()) return std::nullopt;
    next_ = it->second + 1;
    return it->second;
  }

  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> by_name_;
  std::size_t next_ = 0;
};

// Views into the caller's overrides, which must stay alive while the table is built.
struct CellOverride {
  std::string_view param;
  double value;
  const std::optional<std::string>* text;
};

// The overrides of each second, the later of two for one parameter winning.
using OverrideMap = std::unordered_map<std::int64_t, std::vector<CellOverride>>;

OverrideMap override_map(std::span<const models::ReadingOverride> overrides) {
  OverrideMap map;
  for (const models::ReadingOverride& o : overrides) {
    auto& cells = map[epoch_seconds(o.timestamp)];
    const CellOverride cell{o.param_name, o.override_value, &o.override_text};
    auto same = std::find_if(cells.begin(), cells.end(), [&](const CellOverride& c) { return c.param == cell.param; });
    if (same != cells.end())
      *same = cell;
    else
      cells.push_back(cell);
  }
  return map;
}

const CellOverride* override_for(const std::vector<CellOverride>* cells, std::string_view param) {
  if (!cells) return nullptr;
  for (const CellOverride& cell : *cells)
    if (cell.param == param) return &cell;
  return nullptr;
}

std::string status_text(const models::PollStatus& status, i18n::Language language) {
  using Kind = models::PollStatus::Kind;
  switch (status.kind) {
    case Kind::Ok: return std::string(i18n::translate("status.ok", language));
    case Kind::Timeout: return std::string(i18n::translate("status.timeout", language));
    case Kind::CrcError: return "CRC";
    case Kind::ConnectionError: return std::string(i18n::translate("status.connection_error", language));
    case Kind::DeviceError: break;
  }
  return status.message;
}

struct Totals {
  std::vector<double> sums;
  std::vector<std::uint32_t> counts;

  void add(std::size_t column, double value) {
    if (column >= sums.size()) {
      sums.resize(column + 1, 0.0);
      counts.resize(column + 1, 0);
    }
    sums[column] += value;
    ++counts[column];
  }
};

class TableBuilder {
 public:
  TableBuilder(std::span<const models::Reading> readings, i18n::Language language, RowPeriod period)
      : readings_(readings), language_(language), period_(period) {}

  // One pass over the values: columns appear as they are met, so rows made before a column
  // appeared are widened at the end.
  ReadingsData build(std::span<const models::ReadingOverride> overrides) {
    if (readings_.empty()) return {};
    overrides_ = override_map(overrides);
    for (std::size_t i = 0; i < readings_.size(); ++i) {
      // The last reading of a run makes the row, the earlier ones only add their columns: by the
      // hour, 10:05, 10:40 and 11:10 give the rows of 10:40 and 11:10. Readings of one period must
      // be neighbours, or it gets more than one row.
      if (ends_run(i))
        add_row(readings_[i]);
      else
        add_columns(readings_[i]);
    }
    for (ReadingsRow& row : data_.rows) {
      row.cells.resize(data_.columns.size());
      row.overridden.resize(data_.columns.size(), false);
    }
    add_totals();
    return std::move(data_);
  }

 private:
  void add_columns(const models::Reading& reading) {
    for (const models::RegisterValue& value : reading.values) index_.find_or_add(value, data_.columns);
  }

  bool ends_run(std::size_t i) const {
    return i + 1 == readings_.size() ||
           period_key(readings_[i].timestamp, period_) != period_key(readings_[i + 1].timestamp, period_);
  }

  void add_row(const models::Reading& reading) {
    // Wide enough for the case that each value opens a new column: 3 columns and 2 values give 5
    // cells. `build` cuts or widens the row at the end.
    const std::size_t width = data_.columns.size() + reading.values.size();
    ReadingsRow row{row_label(reading.timestamp, period_), std::vector<std::string>(width),
                    std::vector<bool>(width, false), status_text(reading.status, language_), reading.timestamp};
    const auto found = overrides_.find(epoch_seconds(reading.timestamp));
    const std::vector<CellOverride>* cells = found == overrides_.end() ? nullptr : &found->second;
    for (const models::RegisterValue& value : reading.values) {
      const std::size_t column = index_.find_or_add(value, data_.columns);
      const CellOverride* cell = override_for(cells, value.name);
      if (cell) row.overridden[column] = true;
      // An override replaces text and number together: if it has no text, its number is shown even
      // where the reading had a text. A text cell stays out of the totals.
      const std::optional<std::string>& text = cell ? *cell->text : value.text_value;
      if (text) {
        row.cells[column] = *text;
        continue;
      }
      const double number = cell ? cell->value : value.value;
      row.cells[column] = format_reading_value(number);
      totals_.add(column, number);
    }
    data_.rows.push_back(std::move(row));
  }

  void add_totals() {
    for (std::size_t c = 0; c < data_.columns.size(); ++c) {
      // Also 0 for columns beyond the counts, which held text alone or came from readings without
      // a row.
      const std::uint32_t count = c < totals_.counts.size() ? totals_.counts[c] : 0;
      if (count == 0) {
        data_.totals.emplace_back("—");
        data_.total_labels.emplace_back();
      } else if (is_averaged_unit(data_.columns[c].unit)) {
        // Divided by the number of numeric cells, not of rows, so gaps and texts do not pull the
        // average down.
        data_.totals.push_back(format_reading_value(totals_.sums[c] / count));
        data_.total_labels.emplace_back(i18n::translate("readings.average", language_));
      } else {
        data_.totals.push_back(format_reading_value(totals_.sums[c]));
        data_.total_labels.emplace_back(i18n::translate("readings.totals", language_));
      }
    }
  }

  std::span<const models::Reading> readings_;
  i18n::Language language_;
  RowPeriod period_;
  ReadingsData data_;
  ColumnIndex index_;
  OverrideMap overrides_;
  Totals totals_;
};

// `fixed_f64` without its cost for the usual case: the scaled value rounded in integers, written
// backwards into `buffer`. Empty when the value lies so near a tie that the product's rounding
// error could decide it, or is too large for the integer.
std::string_view quick_fixed(double value, int precision, std::span<char, 32> buffer) {
  constexpr double SCALES[] = {1, 10, 100, 1000};
  // 12.346 at precision 2 gives 1234.6, so 1235 and "12.35"; 12.345 gives about 1234.5 and is left
  // to the slower way.
  const double scaled = std::fabs(value) * SCALES[precision];
  // Negated so that NaN is turned away along with infinity and large values.
  if (!(scaled < 1e15)) return {};
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-300) return {};
  auto digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  char* const end = buffer.data() + buffer.size();
  char* at = end;
  for (int i = 0; i < precision; ++i, digits /= 10) *--at = static_cast<char>('0' + digits % 10);
  *--at = '.';
  // Writes at least one digit, so a scaled 5 at precision 3 becomes "0.005" after the loop above
  // has padded the zeros.
  do *--at = static_cast<char>('0' + digits % 10);
  while ((digits /= 10) != 0);
  if (std::signbit(value)) *--at = '-';
  return {at, static_cast<std::size_t>(end - at)};
}

}  // namespace

ReadingsData build_readings_data(std::span<const models::Reading> readings,
                                 std::span<const models::ReadingOverride> overrides, i18n::Language language,
                                 RowPeriod period) {
  return TableBuilder(readings, language, period).build(overrides);
}

std::string format_reading_value(double value) {
  // Catches -0.0 as well, so it shows no sign.
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  // The precision follows the value before rounding: 123.46 gives "123.5", 12.3 "12.30", 0.0123
  // "0.012", and 99.996 keeps two decimals as "100.00".
  const int precision = magnitude >= 100 ? 1 : magnitude >= 1 ? 2 : 3;
  char buffer[32];
  if (const std::string_view quick = quick_fixed(value, precision, buffer); !quick.empty()) return std::string(quick);
  return qelt2::fixed_f64(value, precision);
}

}  // namespace orvel_nuv::pages::readings
