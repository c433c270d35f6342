/*
 * Checks the rows built from defaults, overrides and theme colours, the texts stored for edits,
 * and the way an edit reaches the signals, the sheet, the file and the saved themes. Tests of rows
 * and texts call the functions with literal input, while tests of edits use a ThemedCtx with its
 * own settings file. View tests mount the editor in a Reactive, so a signal set in the test takes
 * effect with the next frame. One test goes as far as rendered pixels and is skipped where no
 * image can be made.
 */
#include "orvel_nuv/pages/settings/appearance/component_editor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/settings/appearance/appearance_test_support.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/zss/parser/stylesheet.h"

namespace orvel_nuv::pages::settings {
namespace {

namespace pg = qelt2::widgets::property_grid;
using testing::StoredCtx;

// Gives the first target with this selector. An unknown one throws, so a misspelt selector fails
// the test at once.
const StyleTarget& target_of(std::string_view selector) {
  for (const ThemeComponent& component : theme_components())
    for (const StyleTarget& target : component.targets)
      if (target.selector == selector) return target;
  throw std::logic_error("no such selector");
}

// A context whose working theme is the dark palette.
struct ThemedCtx : StoredCtx {
  explicit ThemedCtx(const std::string& name, const config::Settings& settings = {}) : StoredCtx(settings, name) {
    // Needed by the tests that read the sheet, because store_overrides generates one only when
    // there is a working theme.
    app.custom_theme.set(theme_data::from_colors("dark", theme_data::DARK_COLORS));
  }
};

// An edit of a selector no rule of the program's sheet has would change nothing on screen.
TEST(ComponentStyleEditor, EverySelectorItListsIsARuleOfTheBuiltInSheet) {
  const std::string sheet = style::builtin_stylesheet();
  qelt2::zss::ParseCursor cursor{sheet};
  std::set<std::string> rules;
  // Selectors are compared as exact text, so one written differently in the sheet counts as
  // missing.
  for (const qelt2::zss::StyleRule& rule : qelt2::zss::parse_stylesheet(cursor).rules) rules.insert(rule.selector_text);
  for (const ThemeComponent& component : theme_components())
    for (const StyleTarget& target : component.targets)
      EXPECT_TRUE(rules.contains(std::string(target.selector))) << component.title_key << ": " << target.selector;
}

TEST(ComponentStyleEditor, RowsShowDefaultsOverridesAndExtraStoredProperties) {
  const ThemeColours dark = theme_data::from_colors("dark", theme_data::DARK_COLORS).colors;
  const ThemeColours light = theme_data::from_colors("light", theme_data::LIGHT_COLORS).colors;
  const auto rows = target_rows(target_of(".icon-rail"), {}, dark);
  ASSERT_EQ(rows.size(), 3u);
  // A theme variable shows the colour in force; one the theme lacks, mid grey.
  EXPECT_EQ(pg::value_text(rows[0].value), "#1E1F22");
  EXPECT_EQ(pg::value_text(rows[1].value), "#2B2D31");
  EXPECT_EQ(pg::value_text(target_rows(target_of(".icon-btn"), {}, light)[0].value), "#EFF1F5");
  // With no colours at all, every variable is unknown and shows as the grey swatch.
  EXPECT_EQ(pg::value_text(target_rows(target_of(".icon-rail"), {}, {})[0].value), "#808080");
  EXPECT_EQ(rows[2].value, pg::PropertyValue(pg::NumberValue{72}));

  // "height" is offered for Chip but holds no number; "opacity" is not offered. The two take
  // different paths through target_rows.
  config::ZssOverrides overrides{.rules = {{"Chip", {{"height", "oops"}, {"opacity", "0.5"}}}}};
  const auto chip = target_rows(target_of("Chip"), overrides, dark);
  // Eight offered properties and the extra "opacity", which therefore has index 8.
  ASSERT_EQ(chip.size(), 9u);
  EXPECT_EQ(std::get<pg::ColorValue>(chip[0].value).a, 0.0f) << "transparent keeps its alpha";
  EXPECT_EQ(chip[5].value, pg::PropertyValue(pg::NumberValue{0})) << "a number that does not read shows as 0";
  EXPECT_EQ(chip[8].label, "opacity");
  EXPECT_EQ(chip[8].value, pg::PropertyValue(pg::TextValue{"0.5"}));
}

TEST(ComponentStyleEditor, EditedValuesAreStoredAsTexts) {
  // For numbers the shown value plays no part in the stored text.
  EXPECT_EQ(stored_text(pg::NumberValue{1.5}, pg::NumberValue{8}), "1.5");
  EXPECT_EQ(stored_text(pg::NumberValue{80}, pg::NumberValue{8}), "80");
  // These rows cover three alphas: row 2 is opaque, row 1 shows the override with 0x40, and row 0
  // is transparent. The edited colour is opaque each time, so the alpha in the stored text can
  // only come from the row shown.
  const auto chip = target_rows(target_of("Chip"), {.rules = {{"Chip", {{"color", "#11223340"}}}}}, {});
  EXPECT_EQ(stored_text(pg::from_bytes({0x12, 0x34, 0x56, 255}), chip[2].value), "#123456");
  EXPECT_EQ(stored_text(pg::from_bytes({0x12, 0x34, 0x56, 255}), chip[1].value), "#12345640") << "the alpha is kept";
  EXPECT_EQ(stored_text(pg::from_bytes({0x12, 0x34, 0x56, 255}), chip[0].value), "#12345600") << "transparent stays so";
  EXPECT_EQ(stored_text(pg::TextValue{"1 solid red"}, pg::TextValue{""}), "1 solid red");
}

TEST(ComponentStyleEditor, AChangeFlowsIntoTheSheetTheFileAndTheActiveSavedTheme) {
  config::Settings settings;
  // The active saved theme starts without overrides, so what is found in it below was put there by
  // the edit.
  settings.saved_themes = {{.id = "custom-1", .name = "Mine", .builtin = false, .theme = {}, .overrides = {}}};
  settings.active_theme_id = "custom-1";
  ThemedCtx ctx("change", settings);
  set_component_property(ctx.app, ".icon-rail", "width", stored_text(pg::NumberValue{80}, pg::NumberValue{72}));
  EXPECT_EQ(ctx.app.zss_overrides.get_untracked().rules.at(".icon-rail").at("width"), "80");
  const std::string sheet = ctx.app.theme_zss.get_untracked();
  // Fixes the exact form of the block: its heading, the selector, the indentation and the closing
  // brace.
  EXPECT_NE(sheet.find("/* User overrides */\n.icon-rail {\n    width: 80;\n}\n"), std::string::npos);
  const config::Settings disk = ctx.on_disk();
  ASSERT_TRUE(disk.zss_overrides);
  EXPECT_EQ(disk.zss_overrides->rules.at(".icon-rail").at("width"), "80");
  EXPECT_EQ(disk.saved_themes.at(0).overrides.rules.at(".icon-rail").at("width"), "80");
  // The list in memory was refreshed after the save and agrees with the file.
  EXPECT_EQ(ctx.app.saved_themes.get_untracked().at(0).overrides, *disk.zss_overrides);
  // Closes the circle: the stored "80" reads back as a number in place of the default 72.
  EXPECT_EQ(target_rows(target_of(".icon-rail"), ctx.app.zss_overrides.get_untracked(), {})[2].value,
            pg::PropertyValue(pg::NumberValue{80}));
}

TEST(ComponentStyleEditor, AnAddedPropertyWritesNothingToTheSheetUntilItHasAValue) {
  ThemedCtx ctx("add");
  const std::string before = ctx.app.theme_zss.get_untracked();
  add_component_property(ctx.app, "TableView", "opacity");
  // The empty text is kept in the overrides, otherwise the new row would vanish when the grid is
  // built again.
  EXPECT_EQ(ctx.app.zss_overrides.get_untracked().rules.at("TableView").at("opacity"), "");
  EXPECT_EQ(ctx.app.theme_zss.get_untracked().find("opacity"), std::string::npos);
  // Properties that are not offered come after the offered ones, so the added one is last.
  EXPECT_EQ(target_rows(target_of("TableView"), ctx.app.zss_overrides.get_untracked(), {}).back().value,
            pg::PropertyValue(pg::TextValue{""}));

  remove_component_property(ctx.app, "TableView", "opacity");
  // The selector's entry survives without properties. The next two checks show that such an entry
  // counts as no override, both in the sheet and in the file.
  EXPECT_TRUE(ctx.app.zss_overrides.get_untracked().rules.at("TableView").empty());
  EXPECT_EQ(ctx.app.theme_zss.get_untracked().find("User overrides"), std::string::npos);
  EXPECT_FALSE(ctx.on_disk().zss_overrides);
}

TEST(ComponentStyleEditor, AValueThatCouldLeaveItsDeclarationIsRefusedWithANotice) {
  ThemedCtx ctx("refused");
  set_component_property(ctx.app, "Chip", "height", "1; } Button { color: red");
  // Not even an empty entry for the selector is left behind by the refused value.
  EXPECT_TRUE(ctx.app.zss_overrides.get_untracked().rules.empty());
  ASSERT_TRUE(ctx.app.notice.get_untracked());
  EXPECT_EQ(ctx.app.notice.get_untracked()->text_key, "theme.value_refused");
  // The refusal returns before store_overrides, so nothing was written.
  EXPECT_FALSE(ctx.on_disk().zss_overrides);
}

TEST(ComponentStyleEditor, TheEditorShowsOneCardPerSelectorOfTheChosenComponent) {
  components::testing::FrameHarness f;
  // The lambda below holds a copy of this signal. Copies share one value, so setting it here
  // reaches the editor.
  const ComponentSignal selected(0);
  auto editor = qelt2::widgets::containers::Reactive::of(
      [&f, selected] { return component_style_editor(f.app, selected, i18n::Language::En); });
  f.h.mount(editor);
  f.h.frame();
  EXPECT_TRUE(f.shows_text(".icon-btn-active"));
  // Index 2 is the third grid, so the first component has at least three selectors.
  EXPECT_TRUE(f.h.find("PropertyGrid", 2));
  selected.set(6);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("TableView"));
  // No second grid: this component has a single selector, and the cards of the previous one are
  // gone.
  EXPECT_FALSE(f.h.find("PropertyGrid", 1));
  // Past the end of the component list, which brings up the hint.
  selected.set(42);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Select a component"));
}

// Choosing another theme in the gallery while the editor is open shows that theme's colours.
TEST(ComponentStyleEditor, AnotherThemeShowsItsColoursInForceAtOnce) {
  components::testing::FrameHarness f;
  f.h.viewport = {1200, 800};
  f.h.tree.layout_state().viewport_size = f.h.viewport;
  f.app.custom_theme.set(theme_data::from_colors("dark", theme_data::DARK_COLORS));
  const ComponentSignal selected(0);
  auto editor = qelt2::widgets::containers::Reactive::of(
      [&f, selected] { return component_style_editor(f.app, selected, i18n::Language::En); });
  f.h.mount(editor);
  f.h.frame();
  const auto shows = [&f](const char* colour) { return f.h.dump().find(colour) != std::string::npos; };
  // Asserted first, so that its absence after the switch proves a change and not a colour that was
  // never there.
  ASSERT_TRUE(shows("#1E1F22")) << f.h.dump();
  // Nothing but the theme changes, so the new colours appear only if the editor reads the theme
  // with tracking.
  f.app.custom_theme.set(theme_data::from_colors("light", theme_data::LIGHT_COLORS));
  f.h.frame();
  EXPECT_FALSE(shows("#1E1F22")) << f.h.dump();
  EXPECT_TRUE(shows("#EBEDF0")) << f.h.dump();
}

TEST(ComponentStyleEditor, AnOverrideShowsInTheRenderedComponent) {
  ThemedCtx ctx("render");
  // The shown value is opaque, so the override is stored as "#CC2200" without alpha digits.
  set_component_property(ctx.app, ".content-card", "background", stored_text(pg::from_bytes({0xCC, 0x22, 0x00, 255}),
                                                                             pg::from_bytes({0x80, 0x80, 0x80, 255})));
  // The generated sheet follows the built-in one, so the override of .content-card comes after the
  // rule it has to beat.
  const std::string sheet = style::builtin_stylesheet() + "\n" + ctx.app.theme_zss.get_untracked();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {300, 200}}};
  // A padding of 60 around an empty text keeps the pixel at (40, 40) clear of content, so it shows
  // the card's background.
  auto card = settings::card(qelt2::widgets::containers::Padding(60, settings::text_with_class("", "")));
  h.mount(card);
  auto image = qelt2::widgets::testing::render_frame(h);
  // Without an image the test is skipped, not failed, so it can still be run on a machine that has
  // no display.
  if (!image) GTEST_SKIP() << "no EGL display";
  qelt2::widgets::testing::write_png_if_asked(*image, "content_card_override");
  EXPECT_EQ(qelt2::widgets::testing::pixel_at(*image, 40, 40), (std::array<int, 4>{0xCC, 0x22, 0x00, 255}));
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
