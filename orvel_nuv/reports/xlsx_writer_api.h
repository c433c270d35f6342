#pragma once

// The workbook writer, loaded at the first export: linking it would make every start of the
// program load it and the libraries it needs before the first frame.

#include <xlsxwriter.h>

#include <string>

#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

struct XlsxWriterApi {
  decltype(&::workbook_new_opt) workbook_new_opt;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet;
  decltype(&::workbook_add_format) workbook_add_format;
  decltype(&::workbook_close) workbook_close;
  decltype(&::lxw_workbook_free) workbook_free;
  decltype(&::format_set_bold) format_set_bold;
  decltype(&::format_set_italic) format_set_italic;
  decltype(&::format_set_font_size) format_set_font_size;
  decltype(&::format_set_border) format_set_border;
  decltype(&::format_set_pattern) format_set_pattern;
  decltype(&::format_set_bg_color) format_set_bg_color;
  decltype(&::format_set_align) format_set_align;
  decltype(&::format_set_num_format) format_set_num_format;
  decltype(&::worksheet_set_column) worksheet_set_column;
  decltype(&::worksheet_write_string) worksheet_write_string;
  decltype(&::worksheet_write_number) worksheet_write_number;
  decltype(&::lxw_strerror) strerror;
};

// The library, loaded once and kept for the process; the reason when it cannot be loaded.
qelt2::expected<const XlsxWriterApi*, std::string> load_xlsx_writer();

// The loaded library; only for code that runs once `load_xlsx_writer` succeeded.
const XlsxWriterApi& xlsx_writer();

}  // namespace orvel_nuv::reports
