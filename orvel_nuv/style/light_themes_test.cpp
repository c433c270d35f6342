// Every built-in light theme under the built-in sheet: faint texts still read, free week
// slots look free, and a toolbar toggle that is on looks on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/builtin_themes.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/styled_element.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::style {
namespace {

namespace w = qelt2::widgets;
using qelt2::Color;
using w::testing::WidgetHarness;

// These strings are both what the page shows and the key by which text_command() finds the drawn
// text, so they must differ from each other and from the button labels.
constexpr std::string_view kFieldHint = "IP / хост";
constexpr std::string_view kChoiceHint = "Тип прибора";
constexpr std::string_view kMuted = "Встроенная";

// The two buttons share a label and differ only in the "active" class, so a difference in look can
// come only from the sheet. Tests find them by index, off first and on second.
w::containers::Column page() {
  return w::containers::Column()
      .child(w::text_edit::TextField().with_placeholder(std::string(kFieldHint)))
      .child(w::popup::Dropdown(std::vector<w::input::DropdownItem>{}).with_placeholder(std::string(kChoiceHint)))
      .child(w::styled(w::basic::Text(std::string(kMuted))).class_("t-muted"))
      .child(w::styled(w::containers::DecoratedBox()).class_("gantt-week-cell"))
      .child(w::styled(w::input::Button("Макет A4")).class_("readings-toolbar-btn"))
      .child(w::styled(w::input::Button("Макет A4")).class_("readings-toolbar-btn active"));
}

// Relative luminance with the weights for linear light, which add up to 1, so white gives 1. Alpha
// is ignored: blend a translucent colour with over() first.
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A colour with alpha drawn over an opaque one, in linear light as the renderer blends.
Color over(Color top, Color below) {
  // Black at alpha 0.5 over white gives 0 * 0.5 + 1 * 0.5 = 0.5 in each channel. The alpha of the
  // lower colour plays no part and the result is opaque, so the lower one must be opaque too.
  const auto blend = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
  return {blend(top.r, below.r), blend(top.g, below.g), blend(top.b, below.b), 1};
}

// Finds the first drawn text that equals the wanted one in full, or null when there is none. The
// pointer leads into the harness's command list, so use it only while that harness lives.
const qelt2::render::display_list::DrawCommand::Text* text_command(const WidgetHarness& h, std::string_view text) {
  for (const auto& command : h.list.commands()) {
    const auto* t = std::get_if<qelt2::render::display_list::DrawCommand::Text>(&command.kind);
    if (t && t->text.view() == text) return t;
  }
  return nullptr;
}

// A role the theme does not define makes at() throw, which fails the test instead of checking
// against a made-up colour.
Color role(const config::NamedTheme& theme, const std::string& name) {
  return Color::from_hex(theme.theme.colors.at(name));
}

// The page, framed once under each built-in theme (the light ones only, when asked).
void on_each_theme(bool light_only, const std::function<void(const config::NamedTheme&, WidgetHarness&)>& check) {
  for (const config::NamedTheme& theme : theme_data::builtin_themes()) {
    if (light_only && theme.theme.is_dark()) continue;
    // Puts the theme's id into every failure message of the check, which could not otherwise tell
    // the themes apart.
    SCOPED_TRACE(theme.id);
    // Each theme gets a fresh harness, so nothing carries over from the one before. The theme's
    // sheet follows the built-in one in order to override its dark palette.
    WidgetHarness h({.sheet = builtin_stylesheet() + "\n" + theme_data::theme_to_zss(theme.theme, {}),
                     .viewport = {600, 600}});
    h.mount(page());
    h.frame();
    check(theme, h);
  }
}

TEST(LightThemes, FaintTextsReadOnTheirFieldsAndPages) {
  on_each_theme(true, [](const config::NamedTheme& theme, WidgetHarness& h) {
    for (const auto& [hint, type] : {std::pair{kFieldHint, "TextField"}, std::pair{kChoiceHint, "Dropdown"}}) {
      const auto* drawn = text_command(h, hint);
      // An ASSERT inside the lambda leaves only the lambda, so the remaining themes are still
      // checked.
      ASSERT_NE(drawn, nullptr) << hint;
      // A field without a background of its own is judged as if it were white.
      const Color field = h.element<w::StyledElementBase>(type).fields().background.value_or(w::WHITE);
      // The hint may be translucent, so it is blended onto the field first; its contrast is that
      // of the colour the eye gets.
      EXPECT_GE(w::contrast_ratio(over(drawn->color, field), field), w::READABLE_CONTRAST) << hint;
    }
    const auto* muted = text_command(h, kMuted);
    ASSERT_NE(muted, nullptr);
    // Muted text has no field of its own and can sit on several grounds, so it must read on each
    // of these three.
    for (const char* behind : {"bg", "surface", "surface-light"}) {
      EXPECT_GE(w::contrast_ratio(muted->color, role(theme, behind)), w::READABLE_CONTRAST) << behind;
    }
  });
}

TEST(LightThemes, FreeWeekSlotsAreNoDarkerThanThePage) {
  on_each_theme(true, [](const config::NamedTheme& theme, WidgetHarness& h) {
    const Color page_bg = role(theme, "bg");
    // With no background set, the slot counts as transparent; over() then returns the page's
    // colour unchanged and the comparison holds as equal.
    const Color slot = h.element<w::StyledElementBase>("DecoratedBox").fields().background.value_or(w::TRANSPARENT);
    EXPECT_GE(luminance(over(slot, page_bg)), luminance(page_bg));
  });
}

// Runs on the dark themes as well. An unset background counts as transparent, so two buttons that
// both lack one are equal and fail.
TEST(LightThemes, TheA4ToggleLooksDifferentWhenOn) {
  on_each_theme(false, [](const config::NamedTheme&, WidgetHarness& h) {
    const auto& off = h.element<w::StyledElementBase>("Button", 0).fields();
    const auto& on = h.element<w::StyledElementBase>("Button", 1).fields();
    EXPECT_NE(off.background.value_or(w::TRANSPARENT), on.background.value_or(w::TRANSPARENT));
  });
}

}  // namespace
}  // namespace orvel_nuv::style
