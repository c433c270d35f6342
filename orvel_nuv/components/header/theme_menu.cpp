/*
 * Builds the theme panel from one candidate list, built-in themes followed by saved ones, and
 * turns a click on an entry into a new look. The click closes the panel, writes the look into the
 * context's signals and then records the theme in the settings. The panel reads the open flag and
 * the saved themes with tracking, and while open it also follows the look, so a change made
 * elsewhere moves the check mark. The button and the panel meet only in the PopupSignals they are
 * given.
 */
#include "orvel_nuv/components/header/theme_menu.h"

#include <algorithm>

#include "orvel_nuv/components/header/header_button.h"
#include "orvel_nuv/components/header/style_values.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/theme_data/builtin_themes.h"
#include "orvel_nuv/theme_data/theme_groups.h"
#include "orvel_nuv/theme_data/theme_in_force.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/icon.h"
#include "qelt2/zss/parser/color.h"

namespace orvel_nuv::components::header {

namespace widgets = qelt2::widgets;
using widgets::styled;
using widgets::containers::Column;
using widgets::containers::Padding;
using widgets::containers::Row;

namespace {

// What a colour that is missing or does not read shows as.
constexpr qelt2::Rgba8 UNREADABLE_SWATCH{0, 0, 0, 255};

// A theme's colours are plain text looked up by role. A role absent from the map and a text the
// parser rejects both end as the opaque black fallback, so a half-filled theme still gets a
// complete entry.
qelt2::Rgba8 swatch_color(const config::CustomTheme& theme, const std::string& role) {
  const auto found = theme.colors.find(role);
  if (found == theme.colors.end()) return UNREADABLE_SWATCH;
  return qelt2::zss::parse_color(found->second).value_or(UNREADABLE_SWATCH);
}

// The box has nothing to show but its background, so the minimum sizes give it its 14 by 14 px.
// The child is an empty text at a 0.1 px font, which adds next to nothing to that size.
widgets::WidgetPtr swatch(qelt2::Rgba8 color) {
  return widgets::share_widget(styled(widgets::containers::DecoratedBox().child(
                                          styled(widgets::basic::Text("")).style("font-size", px(0.1f))))
                                   .style("background", qelt2::zss::StyleValue::Color{color})
                                   .style("min-width", px(14))
                                   .style("min-height", px(14))
                                   .style("border-radius", px(3)));
}

widgets::WidgetPtr theme_divider() { return widgets::share_widget(styled(widgets::visual::Divider()).class_("theme-menu-divider")); }

// The header is added even when `themes` is empty, so a caller whose group may be empty has to
// check that first.
void add_group(Column& column, std::string_view glyph, std::string_view title, const std::vector<config::NamedTheme>& themes,
               const std::optional<std::string>& active_id, const context::AppCtx& ctx,
               const qelt2::signal::Signal<bool>& menu_open) {
  column.child(theme_group_header(glyph, title));
  for (const config::NamedTheme& theme : themes) column.child(theme_menu_item(theme, active_id, ctx, menu_open));
}

}  // namespace

// The result is a copy of its own, and its order is what gives the index of `apply_theme_at` a
// meaning: with N built-in themes, index N is the first saved one.
std::vector<config::NamedTheme> theme_candidates(const std::vector<config::NamedTheme>& saved) {
  std::vector<config::NamedTheme> all = theme_data::builtin_themes();
  all.insert(all.end(), saved.begin(), saved.end());
  return all;
}

std::optional<std::string> shown_theme_id(const context::AppCtx& ctx, const std::vector<config::NamedTheme>& candidates) {
  // These two reads are made for their tracking alone and their values are dropped; the answer
  // itself comes from the settings under their lock.
  ctx.active_theme_id.get();
  ctx.theme_zss.get();
  return ctx.settings->with_lock([&](const config::Settings& s) { return theme_data::theme_in_force(s, candidates); });
}

// The dark flag and the style text are both derived from the theme, so the five signals belong
// together: setting only some of them would leave the window with parts of two themes.
void show_theme(const context::AppCtx& ctx, const config::NamedTheme& theme) {
  ctx.active_theme_id.set_anywhere(theme.id);
  ctx.custom_theme.set_anywhere(theme.theme);
  ctx.zss_overrides.set_anywhere(theme.overrides);
  ctx.is_dark.set_anywhere(theme.theme.is_dark());
  ctx.theme_zss.set_anywhere(theme_data::theme_to_zss(theme.theme, theme.overrides));
}

void apply_theme(const context::AppCtx& ctx, const qelt2::signal::Signal<bool>& menu_open,
                 const config::NamedTheme& theme) {
  // With the flag down first, a panel rebuilt during the writes below skips the search for the
  // active theme.
  menu_open.set_anywhere(false);
  show_theme(ctx, theme);
  config::update(*ctx.settings, [&theme](config::Settings& s) { s.apply_named_theme(theme); });
}

void apply_theme_at(const context::AppCtx& ctx, const qelt2::signal::Signal<bool>& menu_open, std::size_t index) {
  // The list is put together anew at each call, so an index taken earlier still points to the same
  // theme only if the saved themes have not changed since. The read is untracked because this is
  // an action, not a view.
  const std::vector<config::NamedTheme> all = theme_candidates(ctx.saved_themes.get_untracked());
  if (index < all.size()) apply_theme(ctx, menu_open, all[index]);
}

// The panel has to be built from the same PopupSignals as this button, since the click does no
// more than write to them.
widgets::scroll::GestureDetector theme_menu_button(PopupSignals menu, i18n::Language lang) {
  auto icon = styled(widgets::visual::Icon("\uE40A")).class_("t-secondary");
  return header_button("theme-menu-btn", std::string(i18n::translate("header.theme", lang)), widgets::share_widget(std::move(icon)))
      .with_on_click_in(menu_toggle(std::move(menu)));
}

widgets::WidgetPtr theme_group_header(std::string_view glyph, std::string_view title) {
  auto row = Row()
                 .with_gap(8)
                 .child(styled(widgets::visual::Icon(std::string(glyph))).class_("t-muted").style("icon-size", px(16)))
                 .child(styled(widgets::basic::Text(std::string(title)))
                            .class_("t-muted")
                            .style("font-size", px(11))
                            .style("font-weight", number(600)));
  return widgets::share_widget(Padding(0, std::move(row)).with_left(12).with_right(12).with_top(8).with_bottom(4));
}

widgets::WidgetPtr theme_menu_item(const config::NamedTheme& theme, const std::optional<std::string>& active_id,
                                   const context::AppCtx& ctx, const qelt2::signal::Signal<bool>& menu_open) {
  // Without an id, as in a closed panel, no entry is marked. The mark is settled here, while the
  // entry is built, so moving it takes a rebuild.
  const bool active = active_id && *active_id == theme.id;
  auto swatches = Row().with_gap(3).child(swatch(swatch_color(theme.theme, "bg"))).child(swatch(swatch_color(theme.theme, "primary")));
  auto name = styled(widgets::containers::DecoratedBox().child(
                         styled(widgets::basic::Text(theme.name)).class_(active ? "t-primary" : "t-text").style("font-size", px(13))))
                  .class_("grow");
  // An inactive entry carries an empty, fully transparent icon of the same size instead of the
  // check, so the row keeps the mark's place.
  auto mark = active ? styled(widgets::visual::Icon(std::string(widgets::visual::icons::CHECK)))
                           .class_("t-primary")
                           .style("icon-size", px(16))
                     : styled(widgets::visual::Icon("")).style("icon-size", px(16)).style("opacity", number(0));
  auto row = Row().with_gap(10).child(std::move(swatches)).child(std::move(name)).child(std::move(mark));
  auto box = styled(widgets::containers::DecoratedBox().child(Padding(0, std::move(row)).with_left(8).with_right(8).with_top(5).with_bottom(5)))
                 .class_(active ? "theme-item-active" : "theme-item");
  // The handler holds its own copies of the context, the flag and the theme, because the list this
  // entry was built from is gone by the time of a click.
  return widgets::share_widget(widgets::scroll::GestureDetector(std::move(box))
                                   .with_on_click(widgets::Callback<>([ctx, menu_open, theme] { apply_theme(ctx, menu_open, theme); })));
}

widgets::popup::PopupPanel theme_menu_panel(PopupSignals menu, const context::AppCtx& ctx) {
  const bool open = menu.open.get();
  // Read for its tracking only; the value is not used.
  ctx.is_dark.get();
  const std::vector<config::NamedTheme> all = theme_candidates(ctx.saved_themes.get());
  // Only an open menu marks the theme shown: a closed one would rebuild at each step of a colour drag.
  const std::optional<std::string> active_id = open ? shown_theme_id(ctx, all) : std::nullopt;

  // The group titles are the same in every language.
  Column column = Column().with_gap(2);
  // The groups are filtered out of `all` and need not cover it: a theme flagged built-in whose
  // base is "Light" with a capital lands in none of them.
  add_group(column, "\uE51C", "Тёмные", theme_data::builtin_dark_themes(all), active_id, ctx, menu.open);
  column.child(theme_divider());
  add_group(column, "\uE518", "Светлые", theme_data::builtin_light_themes(all), active_id, ctx, menu.open);
  // The divider and the title depend on the same check, so a user without custom themes sees
  // neither.
  if (const std::vector<config::NamedTheme> own = theme_data::custom_themes(all); !own.empty()) {
    column.child(theme_divider());
    add_group(column, "\uE7FD", "Пользовательские", own, active_id, ctx, menu.open);
  }
  // The scroll view keeps the last entries within reach once the list is taller than the panel's
  // 500 px limit.
  auto content = Padding(0, widgets::scroll::ScrollView(std::move(column))).with_left(4).with_right(4).with_top(6).with_bottom(6);
  return std::move(widgets::popup::PopupPanel(menu.open, menu.anchor).child(std::move(content)))
      .class_("theme-menu-panel")
      .with_min_width(240)
      .with_max_height(500)
      .with_placement(widgets::popup::PanelPlacement::BelowEnd);
}

}  // namespace orvel_nuv::components::header
