// The toolkit's widgets on one page under the built-in sheet, in the dark and the light
// palette, rendered offscreen and kept as goldens.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>

#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/gpu/testing/draw_harness.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/card.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/visual/chip.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/icon.h"
#include "qelt2/widgets/visual/progress_bar.h"

namespace orvel_nuv::style {
namespace {

namespace w = qelt2::widgets;
using w::basic::Text;
using w::containers::Column;
using w::containers::Row;
using w::input::Button;
using w::testing::WidgetHarness;

// Everything here ends up in the golden images, so a changed label, gap or order means new goldens
// for both looks. The "primary" button must stay the first Button in the tree, because the test
// finds it by index 0 to sample its fill.
w::containers::Column page() {
  const std::string check(w::visual::icons::CHECK);
  const qelt2::zss::StyleSize field_width{260, qelt2::zss::LengthUnit::Px};
  return Column()
      .with_gap(12)
      .child(w::styled(Text("Приборы учёта")).class_("page-title"))
      .child(Row(w::styled(Button("Сохранить")).class_("primary"), w::styled(Button("Отмена")).class_("secondary"),
                 w::styled(Button("Удалить")).class_("danger"), w::styled(Button("Ещё")).class_("text"),
                 Button("Выкл").with_disabled(true))
                 .with_gap(8))
      .child(Row(w::input::ToolButton(check, 24), w::input::ToolButton(check, 24).with_active(true),
                 w::input::Checkbox(), w::input::Checkbox(true).with_label("Отмечено"), w::input::Toggle(),
                 w::input::Toggle(true))
                 .with_gap(12))
      .child(w::input::SegmentedButton({{"День", {}}, {"Неделя", check}, {"Месяц", {}}}, 1))
      .child(Row(w::text_edit::TextField("Гамбург")
                     .with_width(field_width)
                     .with_icon(std::string(w::visual::icons::SEARCH)),
                 w::input::SpinBox(42, 0, 100, 1).with_width({w::input::SpinWidth::Kind::Pixels, 120}))
                 .with_gap(8))
      .child(Row(w::visual::Chip("Все"), w::visual::Chip("Тепло").with_selected(true),
                 w::styled(Text("Связь есть")).class_("t-success"), w::styled(Text("Ошибка")).class_("t-error"),
                 w::styled(Text("нет данных")).class_("t-muted"))
                 .with_gap(8))
      .child(w::visual::ProgressBar(0.6f))
      .child(w::visual::Divider())
      .child(w::styled(w::containers::Card(Column()
                                               .with_gap(4)
                                               .child(w::styled(Text("Карточка")).class_("section-title"))
                                               .child(w::styled(Text("Подпись")).class_("label"))))
                 .class_("content-card"));
}

// Gives the colour as four floats in the order red, green, blue, alpha, for use as the backdrop of
// the rendered frame. The values pass on just as Color holds them.
std::array<float, 4> linear_rgba(std::string_view hex) {
  const qelt2::Color c = qelt2::Color::from_hex(hex);
  return {c.r, c.g, c.b, c.a};
}

// One palette to render. The name serves as the test's suffix and the golden's file stem, so it
// must be unique and made of letters, digits and underscores, as GoogleTest demands. The colours
// are only pointed to and must outlive the tests.
struct Look {
  const char* name;
  const theme_data::ThemeColors* colors;
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of Look.
// Without it, messages would show the raw bytes of the struct, pointers included.
void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

class BuiltinSheetGallery : public ::testing::TestWithParam<Look> {};

// Renders the page under one palette, then checks it in two steps: one pixel of the primary button
// against a fixed colour, and the whole image against its golden.
TEST_P(BuiltinSheetGallery, EveryWidgetTakesThePaletteOfTheTheme) {
  const Look look = GetParam();
  // The palette comes last so that its variables override the dark ones that open the built-in
  // sheet. For the dark look it repeats the same values.
  const std::string sheet = builtin_stylesheet() + "\n" + theme_data::theme_colors_root_zss(*look.colors);
  WidgetHarness h({.sheet = sheet, .viewport = {560, 460}});
  h.mount(w::styled(page())
              .style("padding-left", qelt2::zss::StyleValue::Number{16})
              .style("padding-top", qelt2::zss::StyleValue::Number{16}));
  // The frame has to run after the mount and before the image and the button's bounds are taken.
  h.frame();
  // The first palette entry is painted behind the page, so this line depends on the order of the
  // values.
  const auto& bg = look.colors->values[0];
  const auto image = w::testing::render_frame(h, linear_rgba(bg));
  // The skip also leaves out the pixel check and the golden, so a run without a display proves
  // nothing about the colours.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  // Written before the checks, so the picture is there to look at when they fail.
  if (const auto path = w::testing::write_png_if_asked(*image, look.name)) std::cout << "wrote " << *path << "\n";

  const auto primary = h.element<qelt2::widget::Element>("Button", 0).bounds();
  // Samples 4 pixels in from the left edge at half height, to hit the fill and not the label. A
  // button at x 16, y 60 and 32 high is read at column 20, row 76.
  const auto p = w::testing::pixel_at(*image, static_cast<std::uint32_t>(primary.x + 4),
                                      static_cast<std::uint32_t>(primary.y + primary.height / 2));
  // Both looks expect the same primary colour, within 6 steps a channel: green 0xB4 is 180, so 174
  // to 186 passes.
  EXPECT_NEAR(p[0], 0x00, 6);
  EXPECT_NEAR(p[1], 0xB4, 6);
  EXPECT_NEAR(p[2], 0xD8, 6);
  // The path is built from __FILE__, so the goldens are read from beside this source, as in
  // golden/gallery_dark.png, and the source tree must still be where it was compiled.
  qelt2::gpu::testing::expect_golden_at(
      std::filesystem::path(__FILE__).parent_path() / "golden" / (std::string(look.name) + ".png"), *image, 8);
}

// A new look needs only an entry here and a golden of the same name. The last argument turns that
// name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Themes, BuiltinSheetGallery,
                         ::testing::Values(Look{"gallery_dark", &theme_data::DARK_COLORS},
                                           Look{"gallery_light", &theme_data::LIGHT_COLORS}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvel_nuv::style
