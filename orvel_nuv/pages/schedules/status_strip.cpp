/*
 * Turns the poll rules and the scheduler's configuration into one line of rich text in two steps:
 * plan_figures counts and formats, status_strip lays the result out. The two counts stay numbers
 * until the strip is built, while the two limits are already words by then, so both calls need the
 * same language or the line mixes two.
 */
#include "orvel_nuv/pages/schedules/status_strip.h"

#include <fmt/format.h>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/theme_data/theme_colors.h"

namespace orvel_nuv::pages::schedules {

namespace {
const qelt2::Color LABEL_COLOR = qelt2::Color::from_hex("#949BA4");
}  // namespace

// A disabled rule adds to neither count: enabled rules with 3 and 1 devices and a disabled one
// with 2 give 2 rules and 4 devices.
PlanFigures plan_figures(const std::vector<models::PollSchedule>& rules, const models::SchedulerConfig& config,
                         i18n::Language lang) {
  PlanFigures figures;
  for (const models::PollSchedule& rule : rules) {
    if (!rule.enabled) continue;
    ++figures.active_rules;
    figures.devices += rule.device_ids.size();
  }
  figures.connections = fmt::format("{}", config.max_concurrent_connections);
  // Only an absent limit reads as unlimited; a stored 0 is shown as 0 with its unit.
  figures.traffic = config.daily_traffic_limit_mb
                        ? fmt::format("{} {}", *config.daily_traffic_limit_mb, i18n::translate("unit.mb", lang))
                        : i18n::translated("status.unlimited", lang);
  return figures;
}

qelt2::widgets::visual::RichText status_strip(const PlanFigures& figures, i18n::Language lang, bool dark) {
  // The figures stand out in the theme's text colour: #F2F3F5 on a dark theme.
  const qelt2::Color value =
      qelt2::Color::from_hex(theme_data::role_colour(theme_data::base_palette(dark ? "dark" : "light"), "text"));
  // The four leading spaces part a label from the figure before it, so the first label goes
  // without them.
  const auto label = [lang](std::string_view key, bool first) {
    return fmt::format("{}{} ", first ? "" : "    ", i18n::translate(key, lang));
  };
  auto strip = qelt2::widgets::visual::RichText()
                   .span(label("status.active_rules", true))
                   .bold_span(fmt::format("{}", figures.active_rules), value)
                   .span(label("status.total_devices", false))
                   .bold_span(fmt::format("{}", figures.devices), value)
                   .span(label("status.max_connections", false))
                   .bold_span(figures.connections, value)
                   .span(label("status.traffic_limit", false))
                   .bold_span(figures.traffic, value)
                   .with_color(LABEL_COLOR);
  strip.font_size = 13;
  strip.line_height = 1.4f;
  return strip;
}

}  // namespace orvel_nuv::pages::schedules
