/*
 * Builds the row of summary cards and the card with the ring chart of devices by kind. The two
 * public views take the context once and hand Reactive a builder that captures it; the builders
 * read lists, settings and language from it when they run. Figures come from summary_counts, and
 * DASHBOARD_RESOURCES sets the order of cards, slices and legend rows. stat_card is the shared
 * shape of all cards in the row.
 */
#include "orvel_nuv/pages/dashboard/stat_cards.h"

#include <array>
#include <vector>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/dashboard/dashboard_windows.h"
#include "orvel_nuv/pages/dashboard/summary_counts.h"
#include "orvel_nuv/pages/dashboard/view_parts.h"
#include "orvel_nuv/components/device_looks/card_texts.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/charts/pie_chart.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::pages::dashboard {
namespace device_looks = components::device_looks;

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::MainAlign;
using w::containers::Reactive;
using w::containers::Row;

constexpr float CHART_SIDE = 180;

using i18n::translated;

Row dashboard_summary(const context::AppCtx& app) {
  const context::DeviceList devices = app.devices.get();
  // The readings card shows the size of this whole list; the window below affects only the online
  // count.
  const std::vector<models::Reading> readings = app.recent_readings.get();
  const std::size_t schedules = app.schedules.get().size();
  const i18n::Language lang = app.language.get();
  const std::uint64_t window = dashboard_windows(*app.settings).stale_threshold_sec;
  // The views point at string literals, so nothing here has to own its text.
  struct General {
    std::string_view key;
    std::size_t value;
    std::string_view glyph;
    std::string_view icon_class;
  };
  // The order is the order on screen, and the tests find cards by index: readings is card 2, and
  // electricity is card 7, after these four and three other kinds.
  const std::array<General, 4> general{{
      {"dashboard.devices", devices->size(), "\uE1B1", "t-accent"},
      {"dashboard.online", online_device_count(*devices, readings, window), "\uE63E", "t-success"},
      {"dashboard.readings", readings.size(), "\uE6E1", "t-primary"},
      {"dashboard.schedules", schedules, "\uE8B5", "t-warning"},
  }};
  Row row = Row().with_gap(10);
  for (const General& g : general)
    row.child(grow_box(stat_card(translated(g.key, lang), std::to_string(g.value), g.glyph, g.icon_class)));
  // counts[i] belongs to DASHBOARD_RESOURCES[i], so both must be walked with the same index.
  const auto counts = resource_counts(*devices);
  // A kind without devices still gets its card, showing 0, so the row has nine cards whatever the
  // data.
  for (std::size_t i = 0; i < DASHBOARD_RESOURCES.size(); ++i) {
    const device_looks::ResourceLook& look = device_looks::resource_look(DASHBOARD_RESOURCES[i].kind);
    row.child(
        grow_box(stat_card(translated(look.text_key, lang), std::to_string(counts[i]), look.glyph, look.colour_class)));
  }
  return row;
}

// Icon, name and count of one kind. The icon takes its colour from the look's class, whereas the
// slice uses the fixed chart colour.
Row legend_row(const device_looks::ResourceLook& look, std::size_t count, i18n::Language lang) {
  return Row(sized_icon(look.glyph, 16, look.colour_class),
             classed_text(translated(look.text_key, lang), "t-secondary").style("font-size", px(13)),
             classed_text(std::to_string(count), "t-muted").style("font-size", px(13)))
      .with_gap(8)
      .with_cross_align(CrossAlign::Center);
}

Column resource_distribution_chart(const context::AppCtx& app) {
  const context::DeviceList devices = app.devices.get();
  const i18n::Language lang = app.language.get();
  const auto counts = resource_counts(*devices);
  std::vector<w::charts::PieSlice> slices;
  Column legend = Column().with_gap(4);
  for (std::size_t i = 0; i < DASHBOARD_RESOURCES.size(); ++i) {
    // Kinds without devices get neither slice nor legend row. With counts 2, 0, 0, 1, 0 the chart
    // has two slices and the legend two rows, in the same order. Without devices both stay empty.
    if (counts[i] == 0) continue;
    const device_looks::ResourceLook& look = device_looks::resource_look(DASHBOARD_RESOURCES[i].kind);
    slices.push_back({translated(look.text_key, lang), static_cast<double>(counts[i]),
                      qelt2::Color::from_hex(DASHBOARD_RESOURCES[i].chart_colour)});
    legend.child(legend_row(look, counts[i], lang));
  }
  // The chart's own legend and labels are hidden because the rows built above name the kinds and
  // give their counts; a test also checks that no percentage is drawn on the ring.
  auto chart = w::charts::PieChart(std::move(slices))
                   .with_size(w::SizeSpec::px(CHART_SIDE), w::SizeSpec::px(CHART_SIDE))
                   .with_inner_radius(0.55f)
                   .with_start_angle(90)
                   .with_percentages(true)
                   .with_tooltip(true)
                   .with_labels(w::charts::LabelPosition::Hidden)
                   .with_legend(w::charts::LegendPosition::Hidden)
                   .with_animation(false);
  return Column(Row(std::move(chart)).with_main_align(MainAlign::Center)).child(std::move(legend)).with_gap(10);
}

}  // namespace

Column dashboard_summary_view() {
  // The context is looked up here, while the view is being built, and captured by value, so the
  // builder doesn't depend on this function's locals.
  const auto app = qelt2::use_context<context::AppCtx>();
  return Column(Reactive::of([app] { return dashboard_summary(app); })).with_cross_align(CrossAlign::Stretch);
}

// The value stands above its label, although the label comes first in the parameters. The glyph is
// copied into a string for the icon.
w::Styled<w::containers::DecoratedBox> stat_card(std::string label, std::string value, std::string_view glyph,
                                                 std::string_view icon_class) {
  auto icon = w::styled(w::visual::Icon(std::string(glyph))).class_(icon_class);
  return w::styled(w::containers::DecoratedBox(
                       Column(std::move(icon), classed_text(std::move(value), "value"), classed_text(std::move(label), "label"))
                           .with_gap(6)))
      .class_("stat-card");
}

w::Styled<w::containers::DecoratedBox> resource_distribution_card() {
  const auto app = qelt2::use_context<context::AppCtx>();
  const auto language = app.language;
  // The title has its own Reactive that captures only the language, so its builder doesn't touch
  // the device list; the chart's builder reads both.
  auto title = Reactive::of(
      [language] { return classed_text(translated("dashboard.resource_dist", language.get()), "section-title"); });
  return w::styled(w::containers::DecoratedBox(
                       Column(std::move(title), Reactive::of([app] { return resource_distribution_chart(app); })).with_gap(8)))
      .class_("content-card");
}

}  // namespace orvel_nuv::pages::dashboard
