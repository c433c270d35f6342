/*
 * Opens libxlsxwriter at run time and gives the export a table of its functions. The loader must
 * have succeeded before the accessor is used, because the accessor takes the result apart without
 * a check.
 */
#include "orvel_nuv/reports/xlsx_writer_api.h"

#include "qelt2/core/dynamic_library.h"

namespace orvel_nuv::reports {

namespace {

qelt2::expected<XlsxWriterApi, std::string> open_xlsx_writer() {
  return qelt2::open_table<XlsxWriterApi>(
      "libxlsxwriter unavailable", {"libxlsxwriter.so.4"}, [](const qelt2::DynamicLibrary& l, XlsxWriterApi& api) {
        // The chain stops at the first name that is missing and returns false, so a table with
        // only some of its functions filled does not count as loaded. A function added to the
        // struct needs its own line here, or its pointer is never resolved.
        return l.resolve("workbook_new_opt", api.workbook_new_opt) &&
               l.resolve("workbook_add_worksheet", api.workbook_add_worksheet) &&
               l.resolve("workbook_add_format", api.workbook_add_format) &&
               l.resolve("workbook_close", api.workbook_close) && l.resolve("lxw_workbook_free", api.workbook_free) &&
               l.resolve("format_set_bold", api.format_set_bold) &&
               l.resolve("format_set_italic", api.format_set_italic) &&
               l.resolve("format_set_font_size", api.format_set_font_size) &&
               l.resolve("format_set_border", api.format_set_border) &&
               l.resolve("format_set_pattern", api.format_set_pattern) &&
               l.resolve("format_set_bg_color", api.format_set_bg_color) &&
               l.resolve("format_set_align", api.format_set_align) &&
               l.resolve("format_set_num_format", api.format_set_num_format) &&
               l.resolve("worksheet_set_column", api.worksheet_set_column) &&
               l.resolve("worksheet_write_string", api.worksheet_write_string) &&
               l.resolve("worksheet_write_number", api.worksheet_write_number) &&
               l.resolve("lxw_strerror", api.strerror);
      });
}

}  // namespace

qelt2::expected<const XlsxWriterApi*, std::string> load_xlsx_writer() {
  return qelt2::load_once<XlsxWriterApi, open_xlsx_writer>();
}

// The first star opens the expected and the second follows the pointer inside it; on a failed load
// there is no pointer to follow.
const XlsxWriterApi& xlsx_writer() { return **load_xlsx_writer(); }

}  // namespace orvel_nuv::reports
