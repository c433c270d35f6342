/*
 * Exports small tables and reads the workbooks back with Python's openpyxl, so the checks see what
 * another program finds in the file. The fixture points TMPDIR at an empty directory for each
 * test, which is where the export then makes its scratch directory. After an export that directory
 * must be empty again, whether the export succeeded or failed. The script and the workbook it
 * reads live in a second directory and do not disturb that check.
 */
#include "orvel_nuv/reports/xlsx_export.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "orvel_nuv/reports/testing/export_fixture.h"
#include "qelt2/core/testing/program_run.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::reports {
namespace {

using qelt2::testing::TempDir;
using testing::export_info;
using testing::export_table;

// Reads the workbook back with an independent reader: the sheet's name, the column widths (first
// column, last column, width), then one line per cell that has a value or a style, with only the properties
// that differ from a plain cell.
constexpr const char* DUMP_SCRIPT = R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(book.sheetnames)
sheet = book.worksheets[0]
print(sorted((d.min, d.max, round(d.width, 2)) for d in sheet.column_dimensions.values()))
for row in sheet.iter_rows():
    for c in row:
        marks = []
        if c.font.b: marks.append("bold")
        if c.font.i: marks.append("italic")
        if c.font.sz != 11: marks.append("size=%g" % c.font.sz)
        if c.fill.fill_type: marks.append("%s=%s" % (c.fill.fill_type, c.fill.fgColor.rgb))
        if c.border.left.style: marks.append("border=%s%s%s%s" % (c.border.left.style, c.border.right.style, c.border.top.style, c.border.bottom.style))
        if c.number_format != "General": marks.append("format=" + c.number_format)
        if c.alignment.horizontal: marks.append(c.alignment.horizontal)
        if c.value is None and not marks: continue
        print(c.coordinate, c.data_type, repr(c.value), " ".join(marks))
)";

struct XlsxExportTest : ::testing::Test {
  // The writer's scratch files go here, so that a test sees what it leaves behind.
  void SetUp() override {
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const char* old = std::getenv("TMPDIR");
    old_tmpdir = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TMPDIR", scratch.path().c_str(), 1);
  }
  // An absent variable is removed again and not set to an empty text, since the two mean different
  // things to a program that reads it.
  void TearDown() override {
    if (old_tmpdir) ::setenv("TMPDIR", old_tmpdir->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

  bool scratch_is_empty() const { return std::filesystem::is_empty(scratch.path()); }

  // Returns the script's lines for one workbook. The status is checked with EXPECT because ASSERT
  // cannot be used in a function that returns a value; a failed run shows the script's own
  // message, if the output holds it.
  std::string dump(const std::string& bytes) {
    qelt2::testing::write_file(out / "book.xlsx", bytes);
    qelt2::testing::write_file(out / "dump.py", DUMP_SCRIPT);
    const auto run = qelt2::testing::run_program("/usr/bin/python3 " + (out / "dump.py").string() + " " +
                                                 (out / "book.xlsx").string());
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
  }

  // Members are built before SetUp and destroyed after TearDown, so the directory exists for as
  // long as TMPDIR names it.
  TempDir scratch;
  TempDir out;
  std::optional<std::string> old_tmpdir;
};

TEST_F(XlsxExportTest, HeadingHeaderNumbersTextsAndTheBoldTotalsRow) {
  const auto book = export_xlsx(export_table(), export_info(), i18n::Language::En);
  ASSERT_TRUE(book) << book.error();
  EXPECT_TRUE(scratch_is_empty());
  constexpr const char* BORDER = "border=thinthinthinthin";
  const std::string cell = std::string(" ") + BORDER;
  const std::string number = cell + " format=0.00";
  // The heading takes rows 1 to 4, row 5 is empty and so has no line, and the header is row 6. The
  // widths 14 and 18 read back as 14.71 and 18.71 because the file adds 5 pixels of padding to
  // digits 7 pixels wide. C8 is the empty cell: no value, but a border. "+7" becomes the number 7,
  // while "-", "nan" and the texts that look like formulas stay strings. C6 has no brackets as its
  // column has no unit.
  EXPECT_EQ(dump(*book),
            "['Sheet1']\n"
            "[(1, 1, 14.71), (2, 3, 18.71)]\n"
            "A1 s 'Readings — Узел; \"7\"' bold size=14\n"
            "A2 s 'Device: Узел; \"7\"' italic\n"
            "A3 s 'Serial number: SN-42' italic\n"
            "A4 s 'Daily: 01.12.2026 — 31.12.2026' italic\n"
            "A6 s 'Date' bold solid=FFE8EDF5 " + std::string(BORDER) + " center\n"
            "B6 s 'Mass M1 TA1 (т)' bold solid=FFE8EDF5 " + BORDER + " center\n"
            "C6 s 'Heat supply TA1' bold solid=FFE8EDF5 " + BORDER + " center\n"
            "A7 s '01.12.2026'" + cell + "\n"
            "B7 n 12.5" + number + "\n"
            "C7 s '—'" + cell + "\n"
            "A8 s '02.12.2026'" + cell + "\n"
            "B8 n -3.25" + number + "\n"
            "C8 n None" + cell + "\n"
            "A9 s '03.12.2026'" + cell + "\n"
            "B9 s 'CRC'" + cell + "\n"
            "C9 s 'inf'" + cell + "\n"
            "A10 s '04.12.2026'" + cell + "\n"
            "B10 s '1e400'" + cell + "\n"
            "C10 s 'nan'" + cell + "\n"
            "A11 s '05.12.2026'" + cell + "\n"
            "B11 s '=1+2'" + cell + "\n"
            "C11 s '@SUM(A1)'" + cell + "\n"
            "A12 s '06.12.2026'" + cell + "\n"
            "B12 s '-'" + cell + "\n"
            "C12 n 7" + number + "\n"
            "A13 s 'Total' bold solid=FFF1F5F9 " + BORDER + "\n"
            "B13 n 1234.5 bold solid=FFF1F5F9 " + BORDER + "\n"
            "C13 s '—' bold solid=FFF1F5F9 " + BORDER + "\n");
}

TEST_F(XlsxExportTest, WithoutSerialNumberTheTableMovesUpAndWithoutTotalsItEndsAtTheLastRow) {
  auto data = export_table();
  data.rows.resize(1);
  data.totals.clear();
  auto info = export_info();
  // Without the serial number line the heading has three lines, so row 4 is the empty one, the
  // header moves to row 5 and the one data row to row 6.
  info.serial_number.clear();
  const auto book = export_xlsx(data, info, i18n::Language::Ru);
  ASSERT_TRUE(book) << book.error();
  const std::string dumped = dump(*book);
  // The leading line break ties each match to the start of a line, and the text runs on from A3 to
  // A5, which proves that no line for row 4 lies between.
  EXPECT_NE(dumped.find("\nA3 s 'Daily: 01.12.2026 — 31.12.2026' italic\nA5 s 'Дата' bold"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("\nA6 s '01.12.2026'"), std::string::npos) << dumped;
  // Row 7 would hold the totals; the label is looked for as well, in case it landed in another
  // row.
  EXPECT_EQ(dumped.find("\nA7 "), std::string::npos) << dumped;
  EXPECT_EQ(dumped.find("Итого"), std::string::npos) << dumped;
}

// What the sheet cannot hold ends the export with the writer's own message, and no scratch file
// stays behind.
TEST_F(XlsxExportTest, WhatASheetCannotHoldIsTheWritersError) {
  auto long_text = export_table();
  // One character more than the 32,767 a cell can hold.
  long_text.rows[0].cells[1] = std::string(32768, 'x');
  ReadingsData too_wide;
  // The date column comes on top of these, which makes 16385 columns where a sheet has 16384. The
  // table has no rows, so the failure can come from the columns alone.
  too_wide.columns.resize(16384, ReadingsColumn{"p", ""});
  struct Case {
    const char* what;
    ReadingsData data;
  };
  for (const Case& c : {Case{"a text past a cell's limit", long_text}, Case{"a column past the last", too_wide}}) {
    const auto book = export_xlsx(c.data, export_info(), i18n::Language::En);
    ASSERT_FALSE(book) << c.what;
    EXPECT_FALSE(book.error().empty()) << c.what;
    EXPECT_TRUE(scratch_is_empty()) << c.what;
  }
  // The limit in the message shows that the text comes from the library and was passed on as it
  // was.
  EXPECT_NE(export_xlsx(long_text, export_info(), i18n::Language::En).error().find("32,767"), std::string::npos);
}

}  // namespace
}  // namespace orvel_nuv::reports
