/*
 * Times one step of a colour drag on a page of colour editors, with no part of the mounting
 * counted. The page is mounted and drawn once; after that each iteration sets a new primary
 * colour, builds the style engine again from the theme text that follows from it, marks the whole
 * tree dirty and draws a frame.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/pages/settings/appearance/color_editor.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "qelt2/app/handler/live_nodes.h"
#include "qelt2/app/handler/style_choice.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace {

namespace settings = orvel_nuv::pages::settings;

// Copies of the colour editor, about 3,000 nodes in all.
constexpr int kEditors = 13;

// One step of a colour-picker drag: the theme text made again, parsed over the built-in sheet,
// every node restyled, laid out and painted into the display list.
void BM_ColorPickerDragStep(benchmark::State& state) {
  orvel_nuv::context::AppCtx app = orvel_nuv::context::testing::test_app_ctx();
  app.custom_theme.set(orvel_nuv::theme_data::from_colors("dark", orvel_nuv::theme_data::DARK_COLORS));
  qelt2::provide_context(app);
  const std::string sheet = orvel_nuv::style::builtin_stylesheet();
  qelt2::app::AppConfig config;
  config.stylesheet = qelt2::widgets::testing::engine_from(sheet).sheet();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {1280, 4000}}};
  qelt2::widgets::containers::Column page;
  for (int i = 0; i < kEditors; ++i) page.child(settings::theme_category_editor(app, orvel_nuv::i18n::Language::Ru));
  h.mount(page);
  h.frame();
  std::size_t nodes = 0;
  qelt2::app::handler::for_each_live_node(h.tree, [&nodes](qelt2::widget::tree::Node&) { ++nodes; });

  // Wraps from 255 to 0, so each step has another colour than the step before it, however long the
  // run is.
  std::uint8_t red = 0;
  for (auto _ : state) {
    settings::on_theme_color_change(app, "primary", settings::color_text({red++, 0x80, 0xC0, 255}));
    // Has to follow the colour change, as it reads the theme text that the change produces. The
    // old engine is moved in and the returned one takes its place.
    h.engine = qelt2::app::handler::engine_for_theme(config, std::move(h.engine), app.theme_zss.get_untracked());
    // Without this mark the new engine alone would not ensure that the frame restyles each node.
    qelt2::app::handler::for_each_live_node(h.tree, [](qelt2::widget::tree::Node& node) { node.style_dirty = true; });
    h.frame();
    benchmark::DoNotOptimize(h.list);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ColorPickerDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
