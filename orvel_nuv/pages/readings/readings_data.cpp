#include "orvel_nuv/pages/readings/readings_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/readings/average_unit.h"
#include "qelt2/core/number_format.h"

namespace orvel_nuv::pages::readings {

namespace {

constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_DAY = 86400;

std::int64_t epoch_seconds(const json::DateTime& at) { return at.seconds.time_since_epoch().count(); }

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

std::int64_t period_key(const json::DateTime& at, RowPeriod period) {
  // Each divisor written out, so that neither division is a division instruction.
  const std::int64_t seconds = epoch_seconds(at);
  return period == RowPeriod::Hour ? floor_div(seconds, SECONDS_PER_HOUR) : floor_div(seconds, SECONDS_PER_DAY);
}

std::string row_label(const json::DateTime& at, RowPeriod period) {
  if (period == RowPeriod::Day) return i18n::utc_time_text(at, i18n::TimePattern::Date);
  // From the hour's start, so that the minutes read 00.
  const json::DateTime hour{std::chrono::floor<std::chrono::hours>(at.seconds)};
  return i18n::utc_time_text(hour, i18n::TimePattern::DateMinutes);
}

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class Word>
Word load_word(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Equal texts, compared a word at a time without a library call: every value is compared once
// with the column it probably belongs to, and parameter codes are short.
bool same_text(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8)
      if (load_word<std::uint64_t>(x + at) != load_word<std::uint64_t>(y + at)) return false;
    // The last word may overlap the one before it.
    return load_word<std::uint64_t>(x + size - 8) == load_word<std::uint64_t>(y + size - 8);
  }
  if (size >= 4)
    return load_word<std::uint32_t>(x) == load_word<std::uint32_t>(y) &&
           load_word<std::uint32_t>(x + size - 4) == load_word<std::uint32_t>(y + size - 4);
  for (std::size_t at = 0; at < size; ++at)
    if (x[at] != y[at]) return false;
  return true;
}

class ColumnIndex {
 public:
  std::size_t find_or_add(const models::RegisterValue& value, std::vector<ReadingsColumn>& columns) {
    if (auto found = find(value.name, columns)) return *found;
    columns.push_back({value.name, value.unit});
    by_name_.emplace(columns.back().name, columns.size() - 1);
    return columns.size() - 1;
  }

  std::optional<std::size_t> column_of(std::string_view name) const {
    const auto it = by_name_.find(name);
    if (it == by_name_.end()) return std::nullopt;
    return it->second;
  }

 private:
  // Values mostly come in column order, each reading from the first column on, so the column
  // after the last one found is tried first, and the first after the last.
  std::optional<std::size_t> find(std::string_view name, const std::vector<ReadingsColumn>& columns) {
    if (next_ == columns.size()) next_ = 0;
    if (next_ < columns.size() && same_text(columns[next_].name, name)) return next_++;
    const auto found = column_of(name);
    if (found) next_ = *found + 1;
    return found;
  }

  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> by_name_;
  std::size_t next_ = 0;
};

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

struct ColumnOverride {
  std::size_t column;
  const CellOverride* cell;
};

const CellOverride* override_for(std::span<const ColumnOverride> overrides, std::size_t column) {
  for (const ColumnOverride& o : overrides)
    if (o.column == column) return o.cell;
  return nullptr;
}

// The status texts of a build's language, translated once for all its rows.
class StatusTexts {
 public:
  explicit StatusTexts(i18n::Language language)
      : ok_(i18n::translate("status.ok", language)),
        timeout_(i18n::translate("status.timeout", language)),
        connection_error_(i18n::translate("status.connection_error", language)) {}

  std::string_view of(const models::PollStatus& status) const {
    using Kind = models::PollStatus::Kind;
    switch (status.kind) {
      case Kind::Ok: return ok_;
      case Kind::Timeout: return timeout_;
      case Kind::CrcError: return "CRC";
      case Kind::ConnectionError: return connection_error_;
      case Kind::DeviceError: break;
    }
    return status.message;
  }

 private:
  std::string_view ok_;
  std::string_view timeout_;
  std::string_view connection_error_;
};

// One decimal from 100, two from 1, three below (and for NaN).
void write_reading_value(double value, std::string& out) {
  if (value == 0) {
    out.assign(1, '0');
    return;
  }
  const double magnitude = std::fabs(value);
  const std::size_t precision = magnitude >= 100 ? 1 : magnitude >= 1 ? 2 : 3;
  qelt2::write_fixed_f64(value, static_cast<int>(precision), out);
}

struct Totals {
  std::vector<double> sums;
  std::vector<std::uint32_t> counts;

  void widen(std::size_t columns) {
    sums.resize(columns, 0.0);
    counts.resize(columns, 0);
  }
  void add(std::size_t column, double value) {
    sums[column] += value;
    ++counts[column];
  }
};

class TableBuilder {
 public:
  TableBuilder(std::span<const models::Reading> readings, i18n::Language language, RowPeriod period)
      : readings_(readings), language_(language), period_(period), statuses_(language) {}

  // One pass over the values: columns appear as they are met, so rows made before a column
  // appeared are widened at the end.
  ReadingsData build(std::span<const models::ReadingOverride> overrides) {
    if (readings_.empty()) return {};
    overrides_ = override_map(overrides);
    std::vector<bool> ends_run = run_ends();
    data_.rows.reserve(static_cast<std::size_t>(std::count(ends_run.begin(), ends_run.end(), true)));
    for (std::size_t i = 0; i < readings_.size(); ++i) {
      place_values(readings_[i]);
      if (ends_run[i]) add_row(readings_[i]);
    }
    const std::size_t width = data_.columns.size();
    for (ReadingsRow& row : data_.rows) {
      if (row.cells.size() == width) continue;
      row.cells.resize(width);
      row.overridden.resize(width, false);
    }
    add_totals();
    return std::move(data_);
  }

 private:
  // Whether each reading is the last of its run: the last reading, or one followed by a reading
  // of another period.
  std::vector<bool> run_ends() const {
    std::vector<bool> ends(readings_.size(), true);
    std::int64_t key = period_key(readings_[0].timestamp, period_);
    for (std::size_t i = 0; i + 1 < readings_.size(); ++i) {
      const std::int64_t next = period_key(readings_[i + 1].timestamp, period_);
      ends[i] = next != key;
      key = next;
    }
    return ends;
  }

  // The column of each of the reading's values, new codes added as columns.
  void place_values(const models::Reading& reading) {
    value_columns_.resize(reading.values.size());
    std::size_t* column = value_columns_.data();
    for (const models::RegisterValue& value : reading.values) *column++ = index_.find_or_add(value, data_.columns);
  }

  // The overrides of the reading's second whose parameter has a column by now; the others
  // match none of its values.
  void place_overrides(const models::Reading& reading) {
    row_overrides_.clear();
    const auto found = overrides_.find(epoch_seconds(reading.timestamp));
    if (found == overrides_.end()) return;
    for (const CellOverride& cell : found->second)
      if (const auto column = index_.column_of(cell.param)) row_overrides_.push_back({*column, &cell});
  }

  void add_row(const models::Reading& reading) {
    const std::size_t width = data_.columns.size();
    ReadingsRow& row = data_.rows.emplace_back();
    row.date = row_label(reading.timestamp, period_);
    row.cells.resize(width);
    row.overridden.resize(width, false);
    row.status = statuses_.of(reading.status);
    row.timestamp = reading.timestamp;
    totals_.widen(width);
    place_overrides(reading);
    const std::size_t* columns = value_columns_.data();
    for (const models::RegisterValue& value : reading.values) {
      const std::size_t column = *columns++;
      const CellOverride* cell = override_for(row_overrides_, column);
      if (cell) row.overridden[column] = true;
      const std::optional<std::string>& text = cell ? *cell->text : value.text_value;
      if (text) {
        row.cells[column] = *text;
        continue;
      }
      const double number = cell ? cell->value : value.value;
      write_reading_value(number, row.cells[column]);
      totals_.add(column, number);
    }
  }

  void add_totals() {
    totals_.widen(data_.columns.size());
    for (std::size_t c = 0; c < data_.columns.size(); ++c) {
      const std::uint32_t count = totals_.counts[c];
      if (count == 0) {
        data_.totals.emplace_back("—");
        data_.total_labels.emplace_back();
      } else if (is_averaged_unit(data_.columns[c].unit)) {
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
  StatusTexts statuses_;
  ReadingsData data_;
  ColumnIndex index_;
  OverrideMap overrides_;
  Totals totals_;
  // Scratch of the reading at hand, kept to reuse their memory.
  std::vector<std::size_t> value_columns_;
  std::vector<ColumnOverride> row_overrides_;
};

}  // namespace

ReadingsData build_readings_data(std::span<const models::Reading> readings,
                                 std::span<const models::ReadingOverride> overrides, i18n::Language language,
                                 RowPeriod period) {
  return TableBuilder(readings, language, period).build(overrides);
}

std::string format_reading_value(double value) {
  std::string text;
  write_reading_value(value, text);
  return text;
}

}  // namespace orvel_nuv::pages::readings
