/*
 * Exports fixture readings to PDF and inspects the result with command line tools: pdfinfo, qpdf
 * and pdffonts for the file itself, pdftotext and pdftohtml for text and positions, pdftoppm for a
 * picture of the first page. Most tests go through pdf_of, which puts the bytes in a TempFile
 * whose run method fills the file into the {} of a command. The small text helpers reduce tool
 * output to lines that can be compared exactly. The refusal test calls export_pdf directly, since
 * it needs the error.
 */
#include "orvel_nuv/reports/pdf_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "orvel_nuv/reports/testing/report_fixture.h"
#include "qelt2/gpu/rgba_png.h"
#include "qelt2/gpu/testing/draw_harness.h"

namespace orvel_nuv::reports {
namespace {

using testing::report_data;
using testing::report_info;
using testing::TempFile;

// A failed export is recorded as a test failure with its error text, and the caller goes on with
// an empty string.
std::string pdf_of(const ReadingsData& data, const ReadingsReportInfo& info = report_info()) {
  auto bytes = export_pdf(data, info, i18n::Language::Ru);
  EXPECT_TRUE(bytes.has_value()) << (bytes ? "" : bytes.error());
  return bytes ? *bytes : std::string();
}

// pdftotext marks page ends with a form feed, so a line of only spaces and form feeds counts as
// empty too.
std::vector<std::string> non_empty_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  return lines;
}

// Trims the line, then turns each run of two or more blanks into a column mark. Single spaces
// stay, so "  Итого    1000,75   1001,75" becomes "Итого | 1000,75 | 1001,75" while "Тепло отп."
// remains one cell.
std::string squeezed(std::string line) {
  line = std::regex_replace(line, std::regex("^[\\s\\f]+|\\s+$"), "");
  return std::regex_replace(line, std::regex("\\s{2,}"), " | ");
}

// Gives 0 when pdfinfo prints no page count, which fails a caller that expects more than one page.
int page_count(const TempFile& file) {
  std::smatch match;
  const std::string info = file.run("pdfinfo {}").output;
  return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : 0;
}

TEST(PdfReport, IsAnA4DocumentTitledAfterItsFirstLineThatQpdfAccepts) {
  const TempFile file("report.pdf", pdf_of(report_data(45)));
  const std::string info = file.run("pdfinfo {}").output;
  // The runs of spaces are pdfinfo's own column padding and are part of the match.
  EXPECT_NE(info.find("Title:           Показания — Тепловычислитель №7"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  const auto check = file.run("qpdf --check {}");
  // qpdf exits with a non-zero status for warnings as well as errors, so 0 asks for neither.
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
}

TEST(PdfReport, EmbedsTheRegularAndTheBoldFaceAsSubsetsWithAUnicodeMap) {
  const TempFile file("fonts.pdf", pdf_of(report_data(3)));
  const std::string fonts = file.run("pdffonts {}").output;
  // The space that ends each name matters: without it "DejaVuSans" would also match the bold
  // face's row, and a missing regular face would go unnoticed.
  for (const char* face : {"DejaVuSans ", "DejaVuSans-Bold "}) {
    // A subset font's name starts with six capitals and a plus sign. The three yes columns of
    // pdffonts say embedded, subset and with a Unicode map.
    const std::regex row(std::string("[A-Z]{6}\\+") + face + "\\s+(CID )?TrueType.*\\byes\\s+yes\\s+yes\\b");
    EXPECT_TRUE(std::regex_search(fonts, row)) << face << "\n" << fonts;
  }
}

// Each case: the table, the serial number, the lines the page shows in order.
struct LayoutCase {
  const char* name;
  ReadingsData data;
  std::string serial;
  std::vector<std::string> lines;
};

TEST(PdfReport, ShowsTheHeaderLinesThenTheTableWithCellTextsUnchanged) {
  const std::vector<std::string> head{"Показания — Тепловычислитель №7", "Прибор: Тепловычислитель №7"};
  // The first parameter's title is too wide for its column: it wraps at a space.
  const std::string table_head = "Дата | Тепло отп. | Расход | Влажность";
  // pdftotext -layout goes by visual lines, so the wrapped end of the first title, "ТА1 (ГДж)",
  // comes after the whole first header line and not beside its start. The last case shows that the
  // header is there even with no readings.
  const std::vector<LayoutCase> cases{
      {"with serial and totals", report_data(2), "ЗН-0042",
       {head[0], head[1], "Заводской номер: ЗН-0042", "Суточные: 01.03.2026 — 31.03.2026", table_head, "ТА1 (ГДж)",
        "01.03.2026 (0) | 0,0 | 1,1 | 2,2", "02.03.2026 (1) | 1,0 | 2,1 | 3,2", "Итого | 1000,75 | 1001,75 | 1002,75"}},
      {"no serial, no totals", report_data(1, 3, false), "",
       {head[0], head[1], "Суточные: 01.03.2026 — 31.03.2026", table_head, "ТА1 (ГДж)", "01.03.2026 (0) | 0,0 | 1,1 | 2,2"}},
      {"no rows", report_data(0, 3, false), "",
       {head[0], head[1], "Суточные: 01.03.2026 — 31.03.2026", table_head, "ТА1 (ГДж)"}},
  };
  for (const LayoutCase& c : cases) {
    const TempFile file("layout.pdf", pdf_of(c.data, report_info(c.serial)));
    std::vector<std::string> lines;
    for (const std::string& line : non_empty_lines(file.run("pdftotext -layout {} -").output))
      lines.push_back(squeezed(line));
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// An hourly month of a heat meter: six columns, and bold totals wider than their column at the
// body size. Each number stays whole on its line, set smaller.
TEST(PdfReport, ATotalWiderThanItsColumnIsSetSmallerAndNeverBrokenInside) {
  // Five parameters and the date make the six columns. The replaced totals must be five as well,
  // or the export is refused.
  ReadingsData data = report_data(24, 5);
  data.totals = {"1127608.6", "1127608,6", "-98765432,1", "12345,678", "7"};
  const TempFile file("wide.pdf", pdf_of(data));
  const std::vector<std::string> lines = non_empty_lines(file.run("pdftotext -layout {} -").output);
  // Stops here on empty output, as back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  // The totals are the last line with text. Splitting at blanks exposes a broken number: its
  // pieces would be separate words, or part of it would sit on another line.
  std::istringstream last(lines.back());
  std::vector<std::string> words;
  for (std::string word; last >> word;) words.push_back(word);
  EXPECT_EQ(words, (std::vector<std::string>{"Итого", "1127608.6", "1127608,6", "-98765432,1", "12345,678", "7"}))
      << lines.back();
}

TEST(PdfReport, DatesSitLeftNumbersRightAndTheTotalsRowIsBold) {
  const TempFile file("bold.pdf", pdf_of(report_data(2)));
  const std::string xml = file.run("pdftohtml -xml -i -stdout {}").output;
  // Per word: its left and right edges, and whether it is set in the bold face.
  struct Word {
    int left = 0, right = 0;
    bool bold = false;
  };
  // Keyed by the text itself, so a repeated text keeps its last position. The texts looked up
  // below occur once in this two-row table.
  std::map<std::string, Word> words;
  // Groups 1 and 2 are left edge and width, 3 matches only when a bold tag opens the text, and 4
  // is the text. Left 100 and width 30 give a right edge of 130.
  const std::regex text("<text top=\"\\d+\" left=\"(\\d+)\" width=\"(\\d+)\"[^>]*>(<b>)?([^<]+)");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), text); it != std::sregex_iterator(); ++it)
    words[(*it)[4]] = {std::stoi((*it)[1]), std::stoi((*it)[1]) + std::stoi((*it)[2]), (*it)[3].matched};
  // Checked first because operator[] adds a zeroed entry for a missing word, and the checks below
  // would then compare zeros.
  ASSERT_TRUE(words.contains("Итого") && words.contains("1000,75") && words.contains("0,0")) << xml;
  EXPECT_TRUE(words["Итого"].bold);
  EXPECT_TRUE(words["1000,75"].bold);
  EXPECT_FALSE(words["0,0"].bold);
  EXPECT_FALSE(words["02.03.2026 (1)"].bold);
  // Both texts stand in the first parameter column. They differ in length, so equal right edges
  // show right alignment; 2 units of rounding are allowed.
  EXPECT_NEAR(words["0,0"].right, words["1000,75"].right, 2);
  EXPECT_NEAR(words["02.03.2026 (1)"].left, words["Итого"].left, 2);
  EXPECT_GT(words["1000,75"].left, words["Итого"].right + 20);
}

TEST(PdfReport, LongTablesContinueOnNextPagesWithoutRepeatingTheHeader) {
  const TempFile file("long.pdf", pdf_of(report_data(300)));
  const int pages = page_count(file);
  ASSERT_GT(pages, 1);
  const std::string first = file.run("pdftotext -layout -f 1 -l 1 {} -").output;
  EXPECT_NE(first.find("Прибор: Тепловычислитель №7"), std::string::npos);
  EXPECT_NE(first.find("Дата"), std::string::npos);
  // The doubled braces come out of fmt::format as {}, which run then fills with the file. For 7
  // pages the command is "pdftotext -layout -f 2 -l 7 {} -".
  std::string rest = file.run(fmt::format("pdftotext -layout -f 2 -l {} {{}} -", pages)).output;
  for (const char* header : {"Показания", "Прибор:", "Дата", "Влажность"})
    EXPECT_EQ(rest.find(header), std::string::npos) << header;
  // Every row once, in order, across the pages; the totals last.
  const std::string all = file.run("pdftotext -layout {} -").output;
  std::size_t at = 0;
  for (int r = 0; r < 300; ++r) {
    // Each search starts at the previous match, so a row out of order is not found. The closing
    // bracket keeps "(1)" from matching "(10)".
    const std::size_t found = all.find(fmt::format("({})", r), at);
    ASSERT_NE(found, std::string::npos) << r;
    at = found;
  }
  EXPECT_NE(all.find("Итого", at), std::string::npos);
}

TEST(PdfReport, ARowThatDoesNotMatchTheColumnsIsRefusedWithItsPlace) {
  ReadingsData short_row = report_data(2);
  // Two cells are left; with the date that is 3 against 4 columns. The extra total below gives 4
  // and the date, so 5.
  short_row.rows[1].cells.pop_back();
  ReadingsData long_totals = report_data(2);
  long_totals.totals.push_back("1");
  const std::vector<std::pair<ReadingsData, std::string>> cases{
      {short_row, "table row: the row has 3 cells, the table 4 columns"},
      {long_totals, "table totals: the row has 5 cells, the table 4 columns"},
  };
  for (const auto& [data, message] : cases) {
    auto pdf = export_pdf(data, report_info(), i18n::Language::Ru);
    ASSERT_FALSE(pdf.has_value());
    EXPECT_EQ(pdf.error(), message);
  }
}

TEST(PdfReport, FirstPageLooksAsItsGolden) {
  for (std::size_t rows : {0, 20, 45, 300}) {
    const TempFile file("golden.pdf", pdf_of(report_data(rows)));
    const std::filesystem::path png = file.path().string() + ".png";
    // pdftoppm adds ".png" to the name it gets, so it is passed the path without it: "golden.pdf"
    // leads to "golden.pdf.png", the path read back below. With -singlefile no page number is
    // added.
    const auto rendered = file.run(fmt::format("pdftoppm -r 40 -f 1 -l 1 -singlefile -png {{}} '{}'",
                                               (png.parent_path() / png.stem()).string()));
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    const auto image = qelt2::gpu::read_png(png.string());
    // Removed before the check on the image, so that an unreadable picture is not left behind when
    // the test stops there.
    std::filesystem::remove(png);
    ASSERT_TRUE(image.has_value());
    qelt2::gpu::testing::expect_golden_at(
        std::filesystem::path(__FILE__).parent_path() / "golden" / fmt::format("pdf_page1_{}_rows.png", rows), *image,
        24);
  }
}

}  // namespace
}  // namespace orvel_nuv::reports
