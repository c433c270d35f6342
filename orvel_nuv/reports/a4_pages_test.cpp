/*
 * Checks the A4 sheets through the text dump of a rendered frame. Each test builds its input with
 * `sheets_of`, renders it through `Sheets`, and then searches the dump with regular expressions
 * for texts, their order and their positions. The patterns depend on the dump's format and on the
 * Russian texts, so a change to either shows up here.
 */
#include "orvel_nuv/reports/a4_pages.h"

#include <gtest/gtest.h>

#include <regex>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/testing/device_fixture.h"
#include "orvel_nuv/reports/testing/report_fixture.h"

namespace orvel_nuv::reports {
namespace {

// Every sheet on one tall screen, so that the dump holds all of them.
struct Sheets {
  // Must stay declared before `h`, whose initializer reads it: members are initialized in the
  // order of their declaration.
  std::string sheet = components::testing::dark_sheet();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {900, 8000}}};

  // The frame between mounting and dumping gives the widgets the positions and sizes that the
  // tests read.
  std::string dump_of(const A4Sheets& sheets) {
    h.mount(a4_print_pages(sheets));
    h.frame();
    return h.dump();
  }
};

// Returns the first capture group of each match, in dump order, so a pattern needs one pair of
// capturing brackets. The expression is a named local because the iterators keep pointing to it.
std::vector<std::string> matches(const std::string& dump, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(dump.begin(), dump.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

A4Sheets sheets_of(std::size_t rows, bool device) {
  A4Sheets sheets{.device = std::nullopt, .facility = std::nullopt, .kind = models::DataKind::Daily, .year = 2026,
                  .month = 3, .data = std::make_shared<const ReadingsData>(testing::report_data(rows)),
                  .language = i18n::Language::Ru};
  if (device) sheets.device = models::testing::client_device("Узел-7");
  return sheets;
}

// One input size with what the dump should show; `footers` has one entry for each sheet, so its
// size is also the expected number of sheets.
struct SheetCase {
  std::size_t rows;
  bool device;
  std::vector<std::string> footers;
  // The rows each sheet shows, by their number in the data; the totals row counts as "T".
  std::vector<std::string> first_and_last;
  std::size_t totals;
};

// The cases are a partly filled last sheet, a single sheet filled exactly, which must not open a
// second one, and no rows, which still give a sheet but no totals.
TEST(A4PrintPages, SplitsTheRowsIntoSheetsOfTwentyWithTheTotalsOnTheLastOnly) {
  const std::vector<SheetCase> cases{
      {45, true, {"1 / 3", "2 / 3", "3 / 3"}, {"0", "19", "20", "39", "40", "44"}, 1},
      {20, true, {"1 / 1"}, {"0", "19"}, 1},
      {0, false, {"1 / 1"}, {}, 0},
  };
  for (const SheetCase& c : cases) {
    Sheets s;
    const std::string dump = s.dump_of(sheets_of(c.rows, c.device));
    EXPECT_EQ(matches(dump, "text \"Страница (\\d+ / \\d+)\""), c.footers) << c.rows;
    const std::vector<std::string> rows = matches(dump, "text \"\\d\\d\\.03\\.2026 \\((\\d+)\\)\"");
    // Stops the test on a wrong count, because the loop below indexes into `rows`.
    ASSERT_EQ(rows.size(), c.rows);
    // Walks the list in pairs, the first and last row of a sheet. A row's number is also its
    // index, so a row lost or repeated earlier would shift the text found there.
    for (std::size_t i = 0; i + 1 < c.first_and_last.size(); i += 2) {
      const std::size_t first = std::stoul(c.first_and_last[i]), last = std::stoul(c.first_and_last[i + 1]);
      EXPECT_EQ(rows[first], c.first_and_last[i]);
      EXPECT_EQ(rows[last], c.first_and_last[i + 1]);
    }
    EXPECT_EQ(matches(dump, "text \"(Итого)\"").size(), c.totals) << c.rows;
    // The header of every sheet, only with a device; the table's header always.
    EXPECT_EQ(matches(dump, "text \"(Суточная ведомость)\"").size(), c.device ? c.footers.size() : 0u) << c.rows;
    EXPECT_EQ(matches(dump, "text \"(Дата)\"").size(), c.footers.size()) << c.rows;
  }
}

TEST(A4PrintPages, TheTotalsRowComesAfterTheLastSheetsRowsAndTheFooterSitsRight) {
  Sheets s;
  const std::string dump = s.dump_of(sheets_of(45, false));
  EXPECT_LT(dump.find("(44)\""), dump.find("text \"Итого\""));
  EXPECT_LT(dump.find("text \"Итого\""), dump.find("Страница 3 / 3"));
  // A4 at 96 pixels per inch, the footer at its right edge.
  EXPECT_TRUE(dump.starts_with("rect 0,0 794x1123 ")) << dump.substr(0, 200);
  // Captures the footer's left coordinate, which must lie beyond 600 on a sheet 794 wide.
  const std::regex footer("text \"Страница 1 / 3\" ([\\d.]+),");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(dump, m, footer)) << dump.substr(0, 3000);
  EXPECT_GT(std::stof(m[1]), 600);
}

TEST(A4PrintPages, TheTableKeepsTheSideMarginsOfTheHeader) {
  Sheets s;
  const std::string dump = s.dump_of(sheets_of(3, true));
  // The subtitle's box spans the header's text from margin to margin; the table draws its frame.
  const std::regex subtitle("text \"Суточная ведомость\" ([\\d.]+),[\\d.]+ ([\\d.]+)x");
  // The table's frame is recognised by its border colour and width; like the subtitle's pattern,
  // this one captures the left coordinate and the width.
  const std::regex frame("rect ([\\d.]+),[\\d.]+ ([\\d.]+)x[\\d.]+ #[0-9a-f]+ border=#6e7074ff/1");
  std::smatch header, table;
  ASSERT_TRUE(std::regex_search(dump, header, subtitle)) << dump.substr(0, 2000);
  ASSERT_TRUE(std::regex_search(dump, table, frame)) << dump.substr(0, 2000);
  EXPECT_FLOAT_EQ(std::stof(table[1]), std::stof(header[1]));
  EXPECT_FLOAT_EQ(std::stof(table[2]), std::stof(header[2]));
}

}  // namespace
}  // namespace orvel_nuv::reports
