// Every built-in theme under the built-in sheet: each input's placeholder is its text colour at
// half opacity, and a toolbar toggle that is on looks on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/builtin_themes.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/popup/combobox.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/popup/multiselect.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/styled_element.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/multiline_edit.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::style {
namespace {

namespace w = qelt2::widgets;
using qelt2::Color;
using w::testing::WidgetHarness;

// Ties a widget's type name, used to look up its element, to the placeholder used to find its
// drawn text.
struct Input {
  std::string_view type;
  std::string_view placeholder;
};

// page() picks these entries by index, so the order here must match the widgets built there.
// Placeholders must be unique, because the search stops at the first match.
constexpr Input kInputs[] = {
    {"TextField", "IP / хост"}, {"MultilineTextEdit", "Журнал"},  {"Dropdown", "Тип прибора"}, {"Combobox", "Порт"},
    {"Multiselect", "Приборы"}, {"DatePicker", "Select date..."}, {"TimePicker", "Время"},
};

// Each input is built without a value, since it is the placeholder that has to be drawn. The two
// buttons come last, off and then on, and differ only in the "active" class.
w::containers::Column page() {
  return w::containers::Column()
      .child(w::text_edit::TextField().with_placeholder(std::string(kInputs[0].placeholder)))
      .child(w::text_edit::MultilineTextEdit().with_placeholder(std::string(kInputs[1].placeholder)))
      .child(w::popup::Dropdown({}).with_placeholder(std::string(kInputs[2].placeholder)))
      .child(w::popup::Combobox({}, "").with_placeholder(std::string(kInputs[3].placeholder)))
      .child(w::popup::Multiselect({}, {}).with_placeholder(std::string(kInputs[4].placeholder)))
      .child(w::pickers::DatePicker().with_placeholder(std::string(kInputs[5].placeholder)))
      .child(w::pickers::TimePicker().with_placeholder(std::string(kInputs[6].placeholder)))
      .child(w::styled(w::input::Button("Макет A4")).class_("readings-toolbar-btn"))
      .child(w::styled(w::input::Button("Макет A4")).class_("readings-toolbar-btn active"));
}

// Returns null when no drawn text matches. Otherwise the result points into the harness's list and
// must not be kept past the check.
const qelt2::render::display_list::DrawCommand::Text* text_command(const WidgetHarness& h, std::string_view text) {
  for (const auto& command : h.list.commands()) {
    const auto* t = std::get_if<qelt2::render::display_list::DrawCommand::Text>(&command.kind);
    // The whole text has to match, so a placeholder that was cut short or split over several
    // commands would count as missing.
    if (t && t->text.view() == text) return t;
  }
  return nullptr;
}

// The page, framed once under each built-in theme.
void on_each_theme(const std::function<void(WidgetHarness&)>& check) {
  // Dark and light themes both take part. The harness is built anew for each one, and the theme's
  // variables follow the built-in sheet so that they win over its dark palette.
  for (const config::NamedTheme& theme : theme_data::builtin_themes()) {
    SCOPED_TRACE(theme.id);
    WidgetHarness h(
        {.sheet = builtin_stylesheet() + "\n" + theme_data::theme_to_zss(theme.theme, {}), .viewport = {600, 900}});
    h.mount(page());
    // Fills the command list that text_command() searches, so it has to come before the check.
    h.frame();
    check(h);
  }
}

// Compares two sides of the same widget: the colour in which the placeholder was drawn and the
// text colour its element got from the sheet.
TEST(ThemedInputs, PlaceholdersAreTheTextColourAtHalfOpacity) {
  on_each_theme([](WidgetHarness& h) {
    for (const Input& input : kInputs) {
      const auto* drawn = text_command(h, input.placeholder);
      ASSERT_NE(drawn, nullptr) << input.type;
      const std::optional<Color> text = h.element<w::StyledElementBase>(input.type).fields().color;
      // The colour is optional, so this must stop the check before the next line reads it. It also
      // means that every input needs a text colour from the styles.
      ASSERT_TRUE(text.has_value()) << input.type;
      // The match is exact, and the alpha is set to 0.5, not halved: a text colour with alpha 0.8
      // still calls for 0.5, not 0.4. The extra parentheses keep the macro from splitting the
      // braces at their commas.
      EXPECT_EQ(drawn->color, (Color{text->r, text->g, text->b, 0.5f})) << input.type;
    }
  });
}

// Asks only that the two backgrounds differ, not which one stands out more. A missing background
// is taken as transparent, so a rule that colours just the active button is enough.
TEST(ThemedInputs, TheA4ToggleLooksDifferentWhenOn) {
  on_each_theme([](WidgetHarness& h) {
    const auto& off = h.element<w::StyledElementBase>("Button", 0).fields();
    const auto& on = h.element<w::StyledElementBase>("Button", 1).fields();
    EXPECT_NE(off.background.value_or(w::TRANSPARENT), on.background.value_or(w::TRANSPARENT));
  });
}

}  // namespace
}  // namespace orvel_nuv::style
