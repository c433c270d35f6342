/*
 * Checks the order of the family list, the searches with and without installed fonts, and the
 * loading of handles, against font sets pinned by the fixture.
 */
#include "qelt2/text/font_discovery.h"

#include <gtest/gtest.h>

#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::text::font_discovery {
namespace {

class FontDiscovery : public ::testing::Test {
 protected:
  // Runs before each test, so the empty set pinned by NothingInstalledGivesEmptyResults does not
  // carry over into the next one.
  void SetUp() override { testing::pin_packaged_fonts(); }
};

TEST_F(FontDiscovery, FamilyListStartsWithTheCallersFamily) {
  const auto with = family_list(std::string("Inter"));
  const auto without = family_list(std::nullopt);
  // One caller's family, two generic names and seven fallbacks; without the caller's family, nine.
  ASSERT_EQ(with.size(), 10u);
  ASSERT_EQ(without.size(), 9u);
  EXPECT_EQ(with[0], "Inter");
  EXPECT_EQ(without[0], "sans-serif");
  // Index 3 is the first fallback, after the caller's family and the two generic names.
  EXPECT_EQ(with[3], "DejaVu Sans");
  EXPECT_EQ(with[9], "FreeSans");
}

TEST_F(FontDiscovery, FindsRegularBoldAndEmojiFonts) {
  const auto [regular, bold] = find_fonts(std::nullopt);
  const FontData emoji = find_emoji_font();
  EXPECT_FALSE(regular.bytes.empty());
  EXPECT_FALSE(bold.bytes.empty());
  EXPECT_FALSE(emoji.bytes.empty());
  // Different bytes show that the weight reached the match: both faces come from the same family
  // list.
  EXPECT_NE(regular.bytes, bold.bytes);
}

TEST_F(FontDiscovery, NamedFamilyIsHonouredAndAMissingOneFallsDownTheList) {
  const FontData dejavu = find_fonts(std::string("DejaVu Sans Mono")).regular;
  const FontData noto = find_fonts(std::string("Noto Sans")).regular;
  const FontData missing = find_fonts(std::string("No Such Family")).regular;
  EXPECT_FALSE(dejavu.bytes.empty());
  EXPECT_FALSE(noto.bytes.empty());
  EXPECT_NE(dejavu.bytes, noto.bytes);
  // An unknown name must not accept fontconfig's closest font; the search moves on to the list
  // that is used without a family.
  EXPECT_EQ(missing.bytes, find_fonts(std::nullopt).regular.bytes);
}

TEST_F(FontDiscovery, NothingInstalledGivesEmptyResults) {
  testing::pin_fonts({}, "no-fonts");
  EXPECT_TRUE(find_fonts(std::nullopt).regular.bytes.empty());
  EXPECT_TRUE(find_fonts(std::string("DejaVu Sans")).bold.bytes.empty());
  // Compares the face index too, which must be 0 when nothing is found.
  EXPECT_EQ(find_emoji_font(), FontData{});
}

TEST_F(FontDiscovery, LoadFontDataCopiesBytesReadsFilesAndDropsUnreadableOnes) {
  // The empty path shows that held bytes are used without reading a file, and that the face index
  // is passed on.
  const auto from_bytes = load_font_data(FontHandle{"", {1, 2, 3}, 2});
  ASSERT_TRUE(from_bytes);
  EXPECT_EQ(*from_bytes, (FontData{{1, 2, 3}, 2}));
  const auto from_file = load_font_data(FontHandle{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", {}, 0});
  ASSERT_TRUE(from_file);
  EXPECT_GT(from_file->bytes.size(), 100000u);
  EXPECT_FALSE(load_font_data(FontHandle{"/nonexistent/font.ttf", {}, 0}));
}

}  // namespace
}  // namespace qelt2::text::font_discovery
