/*
 * Checks the one-line cut twice: as plain arithmetic on cut_to_line, and as drawn by the widgets
 * that show placeholders and list rows. The first test supplies a width function of 10 per
 * character, so each expected cut can be counted by hand. The second mounts each widget at a width
 * too small for its label, opens the list where the label is a row, and searches the harness's
 * dump for the cut text and its ellipsis.
 */
#include "qelt2/widgets/one_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "qelt2/core/utf8.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/popup/combobox.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/popup/multiselect.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace qelt2::widgets {
namespace {

using containers::Column;
using testing::WidgetHarness;

TEST(CutToLine, KeepsWhatFitsBeforeTheEllipsisOnACharacterBoundary) {
  // Every character is 10 wide, the ellipsis too.
  const auto width_of = [](std::string_view piece) { return 10.0f * static_cast<float>(utf8::char_count(piece)); };
  const struct {
    std::string_view text;
    float width;
    std::string_view kept;
    bool ellipsis;
  } cases[] = {
      {"Протокол", 80, "Протокол", false},     // fits exactly
      {"Протокол", 79, "Проток", true},        // six letters and the ellipsis
      {"Тип подключения", 50, "Тип", true},   // the blank before the cut goes
      {"one\ntwo", 200, "one", true},          // a line feed ends the line
      {"abc", 10, "", true},                   // room for the ellipsis only
  };
  for (const auto& c : cases) {
    const LineCut cut = cut_to_line(c.text, c.width, width_of);
    // The cut counts bytes, and a Cyrillic letter takes two, so "Проток" is 12. Taking that many
    // bytes of the source shows that the count ends on a character.
    EXPECT_EQ(c.text.substr(0, cut.kept), c.kept) << c.text << " in " << c.width;
    EXPECT_EQ(cut.ellipsis, c.ellipsis) << c.text << " in " << c.width;
  }
}

constexpr std::string_view kLong = "Тип подключения прибора учёта";

std::vector<input::DropdownItem> long_item() { return {{"a", std::string(kLong), {}, false}}; }

constexpr zss::StyleSize kNarrow{140, zss::LengthUnit::Px};

TEST(OneLine, PlaceholdersAndListRowsStayOnOneLineCutWithAnEllipsis) {
  // Rows are drawn only once a press has opened the list, which `open` asks for. The drop-down and
  // multiselect rows get "x" as their placeholder, so the long text in the dump can come only from
  // the row.
  const struct {
    std::string_view name;
    std::function<WidgetPtr()> build;
    bool open;
  } cases[] = {
      {"text field placeholder",
       [] { return std::make_unique<text_edit::TextField>(
                text_edit::TextField().with_placeholder(std::string(kLong)).with_width(kNarrow)); },
       false},
      {"drop-down placeholder",
       [] { return std::make_unique<popup::Dropdown>(
                popup::Dropdown({}).with_placeholder(std::string(kLong)).with_width(kNarrow)); },
       false},
      {"drop-down row",
       [] { return std::make_unique<popup::Dropdown>(
                popup::Dropdown(long_item()).with_placeholder("x").with_width(kNarrow)); },
       true},
      {"combobox placeholder",
       [] { return std::make_unique<popup::Combobox>(
                popup::Combobox({}, "").with_placeholder(std::string(kLong)).with_width(kNarrow)); },
       false},
      {"combobox row",
       [] { return std::make_unique<popup::Combobox>(popup::Combobox(long_item(), "").with_width(kNarrow)); },
       true},
      {"multiselect placeholder",
       [] { return std::make_unique<popup::Multiselect>(
                popup::Multiselect({}, {}).with_placeholder(std::string(kLong)).with_width(kNarrow)); },
       false},
      {"multiselect row",
       [] { return std::make_unique<popup::Multiselect>(
                popup::Multiselect(long_item(), {}).with_placeholder("x").with_width(kNarrow)); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The harness is not told to go without a measurer: push_one_line draws the text whole when it
    // has none.
    WidgetHarness h({.viewport = {400, 400}});
    h.mount(Column().child(c.build()));
    h.frame();
    if (c.open) {
      h.press(20, 20);
      h.frame();
    }
    const std::string dump = h.dump();
    EXPECT_EQ(dump.find("text \"" + std::string(kLong) + "\""), std::string::npos) << dump;
    // The kept words, then the ellipsis drawn right after them.
    const std::size_t kept = dump.find("text \"Тип ");
    ASSERT_NE(kept, std::string::npos) << dump;
    // The dump gives each command its own line, so the ellipsis has to open the line after the
    // kept text.
    const std::size_t next_line = dump.find('\n', kept) + 1;
    constexpr std::string_view kEllipsisLine = "text \"…\" ";
    EXPECT_EQ(dump.compare(next_line, kEllipsisLine.size(), kEllipsisLine), 0) << dump;
  }
}

}  // namespace
}  // namespace qelt2::widgets
