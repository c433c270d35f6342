#pragma once

// The readings as a table: a date column, one column per parameter sized from its longest
// text, the data rows and a totals row, the cells of overridden values marked.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/readings/readings_data.h"
#include "orvel_nuv/pages/readings/override_commit.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/table/table_model.h"

namespace orvel_nuv::pages::readings {

// The date column's width, wider only for labels longer than a date.
inline constexpr float DATE_COLUMN_WIDTH = 110;

// From the longest of the title, the column's cells and its total, in characters: 7.5 px
// each plus 32, kept within 90 to 280.
float parameter_column_width(std::string_view title, const ReadingsData& data, std::size_t column);

// The date column, then the parameters in order, each with its cell builder.
std::vector<qelt2::widgets::table::TableColumn> readings_table_columns(const std::shared_ptr<const ReadingsData>& data,
                                                                      i18n::Language lang);

// Each row's date and cells; then, when there are totals, the totals row.
std::vector<qelt2::widgets::table::TableRow> readings_table_rows(const ReadingsData& data, i18n::Language lang);

// "Records: 12", or the loading text while a load runs.
std::string records_line(std::size_t rows, bool loading, i18n::Language lang);

// The record line, then the horizontally scrolled table.
std::vector<qelt2::widgets::WidgetPtr> readings_table_content(const ReadingEditContext& edit, bool loading,
                                                             i18n::Language lang);

}  // namespace orvel_nuv::pages::readings
