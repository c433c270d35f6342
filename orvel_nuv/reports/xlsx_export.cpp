/*
 * Builds the readings workbook in a scratch directory and returns the finished file as bytes. The
 * library is loaded first, since every later step calls it through its function table. The sheet
 * is then written from the top row down, with the first error kept in the sheet writer and looked
 * at once at the end. Closing the workbook produces the file, which is read back before the
 * directory is removed.
 */
#include "orvel_nuv/reports/xlsx_export.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/export_texts.h"
#include "orvel_nuv/reports/xlsx_writer_api.h"
#include "qelt2/core/read_file.h"

namespace orvel_nuv::reports {

namespace {

constexpr double DATE_COLUMN_WIDTH = 14;
constexpr double VALUE_COLUMN_WIDTH = 18;
constexpr const char* FILE_NAME = "readings.xlsx";

// Frees a workbook that was never closed, on the early returns; a null pointer never reaches it,
// as unique_ptr skips the call.
struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { xlsx_writer().workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// The writer only writes files: a directory of our own holds its scratch files and the result.
class ScratchDirectory {
 public:
  // mkdtemp replaces the X's in the string itself and creates the directory for the owner alone.
  // On failure the path stays empty, which the caller must check.
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvel-xlsx-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  // The error code overload keeps a failed removal from throwing out of the destructor.
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the directory while the other object still uses it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The workbook owns these formats, so they are valid until it is closed or freed and are not freed
// here.
struct Formats {
  lxw_format* title;
  lxw_format* info;
  lxw_format* header;
  lxw_format* text;
  lxw_format* number;
  lxw_format* totals;
};

lxw_format* bordered(lxw_workbook* workbook) {
  lxw_format* format = xlsx_writer().workbook_add_format(workbook);
  xlsx_writer().format_set_border(format, LXW_BORDER_THIN);
  return format;
}

// The background colour shows as a plain fill because the pattern is set to solid.
lxw_format* filled(lxw_workbook* workbook, lxw_color_t color) {
  lxw_format* format = bordered(workbook);
  const XlsxWriterApi& x = xlsx_writer();
  x.format_set_bold(format);
  x.format_set_pattern(format, LXW_PATTERN_SOLID);
  x.format_set_bg_color(format, color);
  return format;
}

Formats add_formats(lxw_workbook* workbook) {
  const XlsxWriterApi& x = xlsx_writer();
  Formats f{};
  f.title = x.workbook_add_format(workbook);
  x.format_set_bold(f.title);
  x.format_set_font_size(f.title, 14);
  f.info = x.workbook_add_format(workbook);
  x.format_set_italic(f.info);
  f.header = filled(workbook, 0xE8EDF5);
  x.format_set_align(f.header, LXW_ALIGN_CENTER);
  f.text = bordered(workbook);
  f.number = bordered(workbook);
  x.format_set_num_format(f.number, "0.00");
  f.totals = filled(workbook, 0xF1F5F9);
  return f;
}

// Writes the sheet top to bottom (the writer keeps one row in memory) and keeps the first
// error; later writes are skipped.
class SheetWriter {
 public:
  explicit SheetWriter(lxw_worksheet* sheet) : sheet_(sheet) {}

  // An empty text with a format gives a cell without a value that still has its border. A text
  // such as "=1+2" stays a text, as it is written as a string and not as a formula.
  void text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format) {
    if (!error_) error_ = xlsx_writer().worksheet_write_string(sheet_, row, col, text.c_str(), format);
  }
  void cell(lxw_row_t row, lxw_col_t col, const std::string& content, lxw_format* text_format,
            lxw_format* number_format) {
    if (error_) return;
    // "12,5" is written as the number 12.5, while "CRC", "inf" and "1e400" give no number and go
    // in as text.
    if (const auto number = cell_number(content))
      error_ = xlsx_writer().worksheet_write_number(sheet_, row, col, *number, number_format);
    else text(row, col, content, text_format);
  }
  // Column 0 holds the dates, so the values of a table with 2 columns take columns 1 to 2. With no
  // value columns the second range does not exist and is skipped.
  void widths(std::size_t columns) {
    if (!error_) error_ = xlsx_writer().worksheet_set_column(sheet_, 0, 0, DATE_COLUMN_WIDTH, nullptr);
    if (!error_ && columns > 0)
      error_ = xlsx_writer().worksheet_set_column(sheet_, 1, column_index(columns), VALUE_COLUMN_WIDTH, nullptr);
  }
  lxw_error error() const { return error_; }

 private:
  // Past the last column of a sheet the writer refuses the index itself.
  static lxw_col_t column_index(std::size_t i) {
    // The library's column type has 16 bits, so a plain cast would turn 65537 into 1, a valid
    // column. The limit itself is one past the last index and is refused.
    return i > LXW_COL_MAX ? static_cast<lxw_col_t>(LXW_COL_MAX) : static_cast<lxw_col_t>(i);
  }

  lxw_worksheet* sheet_;
  lxw_error error_ = LXW_NO_ERROR;
};

void write_sheet(SheetWriter& sheet, const Formats& f, const ReadingsData& data, const ReadingsReportInfo& info,
                 i18n::Language language) {
  // The widths come first, so a table too wide for the sheet sets the error before any header cell
  // is written, and the narrowing casts below then have no effect.
  sheet.widths(data.columns.size());
  const auto lines = export_heading_lines(info, language);
  lxw_row_t row = 0;
  // With four heading lines the loop ends at row 4, the step below skips that row, and the header
  // goes to row 5, which the sheet shows as 6.
  for (; row < lines.size(); ++row) sheet.text(row, 0, lines[row], row == 0 ? f.title : f.info);
  // One empty row under the heading.
  ++row;
  const auto header = export_header_row(data, language);
  for (std::size_t i = 0; i < header.size(); ++i) sheet.text(row, static_cast<lxw_col_t>(i), header[i], f.header);
  for (const ReadingsRow& r : data.rows) {
    ++row;
    sheet.text(row, 0, r.date, f.text);
    for (std::size_t i = 0; i < r.cells.size(); ++i) sheet.cell(row, static_cast<lxw_col_t>(i + 1), r.cells[i], f.text, f.number);
  }
  if (data.totals.empty()) return;
  ++row;
  sheet.text(row, 0, i18n::translated("readings.totals", language), f.totals);
  // Numbers and texts share the totals format, so a total has no "0.00" format: 1234,5 shows as
  // 1234.5.
  for (std::size_t i = 0; i < data.totals.size(); ++i)
    sheet.cell(row, static_cast<lxw_col_t>(i + 1), data.totals[i], f.totals, f.totals);
}

std::string writer_error(lxw_error error) { return xlsx_writer().strerror(error); }

}  // namespace

qelt2::expected<std::string, std::string> export_xlsx(const ReadingsData& data, const ReadingsReportInfo& info,
                                                      i18n::Language language) {
  if (auto writer = load_xlsx_writer(); !writer) return qelt2::unexpected(writer.error());
  // Declared before the workbook, so on every return the workbook is freed first and the directory
  // with its scratch files is removed after it.
  ScratchDirectory scratch;
  if (scratch.path().empty()) return qelt2::unexpected(std::string("cannot create a scratch directory for the workbook"));
  const std::filesystem::path file = scratch.path() / FILE_NAME;
  // The option takes a pointer to mutable characters, so it needs a string of its own that stays
  // in place during the call.
  std::string scratch_dir = scratch.path().string();
  lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = scratch_dir.data(), .use_zip64 = LXW_FALSE};
  Workbook workbook(xlsx_writer().workbook_new_opt(file.c_str(), &options));
  // The library reports a failure here by a null pointer without a code, so the out-of-memory text
  // stands for it.
  if (!workbook) return qelt2::unexpected(writer_error(LXW_ERROR_MEMORY_MALLOC_FAILED));
  lxw_worksheet* worksheet = xlsx_writer().workbook_add_worksheet(workbook.get(), nullptr);
  if (!worksheet) return qelt2::unexpected(writer_error(LXW_ERROR_MEMORY_MALLOC_FAILED));
  SheetWriter sheet(worksheet);
  write_sheet(sheet, add_formats(workbook.get()), data, info, language);
  // Checked before closing, so a sheet with a skipped write never becomes a result.
  if (sheet.error()) return qelt2::unexpected(writer_error(sheet.error()));
  // workbook_close frees the workbook even when it fails, so ownership is released first;
  // otherwise the deleter would free it a second time.
  if (const lxw_error closed = xlsx_writer().workbook_close(workbook.release()))
    return qelt2::unexpected(writer_error(closed));
  // The file is complete only after a successful close, and it must be read while the scratch
  // directory still exists.
  auto bytes = qelt2::read_whole_file(file);
  if (!bytes) return qelt2::unexpected(bytes.error());
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace orvel_nuv::reports
