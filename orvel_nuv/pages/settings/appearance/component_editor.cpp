/*
 * Turns style targets and stored overrides into property grid rows, and turns grid edits back into
 * override texts. component_list writes the chosen index into a signal; component_style_editor
 * reads it and builds a card with a grid for each selector of that component. Grid edits change
 * app.zss_overrides, after which store_overrides generates the sheet, saves the settings and
 * refreshes the saved themes. The editor reads the overrides with tracking, so a change also makes
 * a surrounding reactive view build its rows again.
 */
#include "orvel_nuv/pages/settings/appearance/component_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/pages/settings/appearance/color_editor.h"
#include "orvel_nuv/pages/settings/appearance/settings_save.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "orvel_nuv/theme_data/safe_sheet_text.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/core/unicode.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/property_grid/property_grid.h"
#include "qelt2/widgets/visual/icon.h"
#include "qelt2/zss/parser/color.h"

namespace orvel_nuv::pages::settings {

namespace {

namespace w = qelt2::widgets;
namespace pg = w::property_grid;
using i18n::translated;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::Padding;
using w::containers::Row;

// A reference to a variable the theme does not give has no colour to show.
constexpr w::pickers::PickerColor VARIABLE_SWATCH{0x80, 0x80, 0x80, 255};
// Black stands for a text that does not parse as a colour, the grey above for an unknown variable.
constexpr w::pickers::PickerColor UNREADABLE_SWATCH{0, 0, 0, 255};


// With the colour's own alpha, which the grid's bytes leave out.
pg::ColorValue with_alpha(const w::pickers::PickerColor& bytes) {
  // Alpha is held as 0 to 1 here: a byte of 0x40 becomes 64/255, about 0.251, and stored_text
  // rounds it back to 64.
  pg::ColorValue value = pg::from_bytes(bytes);
  value.a = static_cast<float>(bytes.a) / 255;
  return value;
}

// The variable's name in "var(--name)"; empty for anything else.
std::string_view variable_of(std::string_view value) {
  // A text that passes both tests has at least seven characters, so the subtraction below cannot
  // wrap around.
  if (!value.starts_with("var(--") || !value.ends_with(")")) return {};
  // Six characters go at the front and one at the back: "var(--bg)" has nine, so two are left,
  // "bg". The result is a view into the argument and must not outlive it. A fallback stays in the
  // name, so "var(--bg, red)" looks for "bg, red".
  return qelt2::unicode::trim(value.substr(6, value.size() - 7));
}

// A theme variable shows the colour the theme gives it, the colour in force.
pg::PropertyValue color_value(const std::string& text, const ThemeColours& colours) {
  std::string value(qelt2::unicode::trim(text));
  // Wider than the test in variable_of: "var(x)" also comes in here and is looked up under an
  // empty name.
  if (value.starts_with("var(")) {
    const auto found = colours.find(std::string(variable_of(value)));
    if (found == colours.end()) return with_alpha(VARIABLE_SWATCH);
    // Only one step is followed. If the theme's value is itself a reference, it goes to
    // parse_color as it stands.
    value = found->second;
  }
  const auto bytes = qelt2::zss::parse_color(value);
  if (!bytes) return with_alpha(UNREADABLE_SWATCH);
  return with_alpha({bytes->r, bytes->g, bytes->b, bytes->a});
}

// Takes a leading number and ignores the rest, so "72px" shows as 72 and "oops" or an empty text
// as 0.
pg::PropertyValue number_value(const std::string& text) {
  double value = 0;
  // The trimmed view is copied into a string because sscanf needs a terminating zero.
  return pg::NumberValue{std::sscanf(std::string(qelt2::unicode::trim(text)).c_str(), "%lf", &value) == 1 ? value : 0};
}

pg::PropertyValue row_value(const StyleProperty& property, const std::string& text, const ThemeColours& colours) {
  switch (property.kind) {
    case StylePropertyKind::Color: return color_value(text, colours);
    case StylePropertyKind::Number: return number_value(text);
    case StylePropertyKind::Text: break;
  }
  // Texts are passed on untrimmed and unchecked.
  return pg::TextValue{text};
}

// Null means the selector has no entry; an entry without properties is also possible, since
// removing the last property leaves one. The pointer leads into the overrides passed in, so they
// have to outlive it.
const std::map<std::string, std::string>* stored_properties(const config::ZssOverrides& overrides,
                                                            std::string_view selector) {
  const auto found = overrides.rules.find(std::string(selector));
  return found == overrides.rules.end() ? nullptr : &found->second;
}

// Shows the overrides, stores them and mirrors the saved themes that carry them.
void store_overrides(const context::AppCtx& app) {
  // One snapshot serves both the sheet and the file, so the two cannot differ.
  const config::ZssOverrides overrides = app.zss_overrides.get_untracked();
  // Without a working theme no sheet is generated, but the overrides are still saved.
  if (const auto theme = app.custom_theme.get_untracked())
    app.theme_zss.set_anywhere(theme_data::theme_to_zss(*theme, overrides));
  save_settings(app, [&overrides](config::Settings& s) { s.set_overrides(overrides); });
  refresh_saved_themes(app);
}

// The colours of the theme in use: the edited one, else the built-in palette of the mode. Read
// with tracking, so a theme chosen in the gallery shows its colours here at once.
config::CustomTheme theme_in_use(const context::AppCtx& app) {
  // The mode is read, and so tracked, only while there is no edited theme.
  if (auto theme = app.custom_theme.get()) return *theme;
  return theme_data::plain_theme(app.is_dark.get());
}

pg::PropertyGrid target_grid(const context::AppCtx& app, const StyleTarget& target, const config::ZssOverrides& overrides) {
  std::vector<pg::PropertyRow> rows = target_rows(target, overrides, theme_in_use(app).colors);
  // The grid reports a change by row index only, so the callbacks keep the name and the shown
  // value of every row. Both lists are copied before the rows are moved into the grid, and they
  // have equal length, so one bounds check covers both.
  std::vector<std::string> names;
  std::vector<pg::PropertyValue> shown;
  for (const pg::PropertyRow& row : rows) {
    names.push_back(row.label);
    shown.push_back(row.value);
  }
  const std::string selector(target.selector);
  return std::move(pg::PropertyGrid(std::move(rows))
                       .with_label_width(180)
                       .with_width(pg::LengthSpec::percent(100))
                       .with_row_height(36)
                       .with_add_row(true)
                       .with_suggestions({STYLE_PROPERTY_NAMES.begin(), STYLE_PROPERTY_NAMES.end()})
                       .with_on_change(w::Callback<std::size_t, pg::PropertyValue>(
                           [app, selector, names, shown](std::size_t row, const pg::PropertyValue& value) {
                             if (row < names.size())
                               set_component_property(app, selector, names[row], stored_text(value, shown[row]));
                           }))
                       .with_on_add(w::Callback<std::string, pg::PropertyValue>(
                           [app, selector](const std::string& name, const pg::PropertyValue&) {
                             // The value given with the new name is ignored; the property starts
                             // out empty.
                             add_component_property(app, selector, name);
                           }))
                       .with_on_remove(w::Callback<std::size_t, std::string>(
                           [app, selector](std::size_t, const std::string& name) { remove_component_property(app, selector, name); })))
      .class_("prop-grid");
}

settings::Card target_card(const context::AppCtx& app, const StyleTarget& target, const config::ZssOverrides& overrides) {
  return boxed(Padding(16, Column(sized_text(std::string(target.selector), "t-primary", 13), target_grid(app, target, overrides))
                               .with_gap(10)
                               .with_cross_align(w::containers::CrossAlign::Stretch)),
               "theme-editor-card");
}

}  // namespace

std::vector<pg::PropertyRow> target_rows(const StyleTarget& target, const config::ZssOverrides& overrides,
                                         const ThemeColours& colours) {
  const auto* stored = stored_properties(overrides, target.selector);
  std::vector<pg::PropertyRow> rows;
  for (const StyleProperty& property : target.properties) {
    // The default stands unless the selector has an override for this name. An empty override
    // counts too and replaces the default.
    std::string text(property.default_value);
    if (stored) {
      if (const auto found = stored->find(std::string(property.name)); found != stored->end()) text = found->second;
    }
    rows.push_back({std::string(property.name), row_value(property, text, colours)});
  }
  if (!stored) return rows;
  // What is stored but not offered follows in name order, as plain text because its kind is
  // unknown. If a target offers "height" and the stored rule has "height" and "opacity", the first
  // fills its own row and only "opacity" is appended.
  for (const auto& entry : *stored) {
    const std::string& name = entry.first;
    const bool offered = std::any_of(target.properties.begin(), target.properties.end(),
                                     [&](const StyleProperty& p) { return p.name == name; });
    if (!offered) rows.push_back({name, pg::TextValue{entry.second}});
  }
  return rows;
}

std::string stored_text(const pg::PropertyValue& edited, const pg::PropertyValue& shown) {
  const auto* color = std::get_if<pg::ColorValue>(&edited);
  const auto* before = std::get_if<pg::ColorValue>(&shown);
  // Alpha matters only when both values are colours; anything else is stored as the grid's own
  // text.
  if (!color || !before) return pg::value_text(edited);
  w::pickers::PickerColor bytes = pg::shown_bytes(*color);
  // The clamp keeps the product within a byte, and rounding keeps a fraction such as 63.99 from
  // being cut to 63. A row shown as "#11223340" and edited to red 12, green 34, blue 56 is stored
  // as "#12345640".
  bytes.a = static_cast<std::uint8_t>(std::lround(std::clamp(before->a, 0.0f, 1.0f) * 255));
  return color_text(bytes);
}

void set_component_property(const context::AppCtx& app, const std::string& selector, const std::string& name,
                            std::string value) {
  bool refused = false;
  app.zss_overrides.update([&](config::ZssOverrides& overrides) {
    // The value is moved away here, so it cannot be used after the update.
    refused = !theme_data::set_override(overrides, selector, name, std::move(value));
  });
  if (refused) {
    // A refused value is neither shown nor saved: the return below skips store_overrides.
    context::show_notice(app.notice, context::NoticeKind::Error, "theme.value_refused", selector + " " + name);
    return;
  }
  store_overrides(app);
}

void add_component_property(const context::AppCtx& app, const std::string& selector, const std::string& name) {
  // The empty text is a placeholder that gives the property a row to edit. The generated sheet has
  // no declaration for it until a value is set.
  set_component_property(app, selector, name, "");
}

void remove_component_property(const context::AppCtx& app, const std::string& selector, const std::string& name) {
  app.zss_overrides.update([&](config::ZssOverrides& overrides) {
    // Only the property goes; the selector keeps its entry, even an empty one. An offered property
    // falls back to its default in the grid. An unknown selector or name changes nothing, though
    // the overrides are still stored again.
    if (const auto found = overrides.rules.find(selector); found != overrides.rules.end()) found->second.erase(name);
  });
  store_overrides(app);
}

Column component_list(const ComponentSignal& selected, i18n::Language lang) {
  // Tracked, so a click that sets the signal also moves the selection mark when the list is built
  // in a reactive view.
  const std::size_t index = selected.get();
  std::vector<w::list::ListItem> items;
  // The row number is what a click stores, and component_style_editor uses it as an index into
  // theme_components(). Filtering or sorting the rows here alone would open the wrong component.
  for (const ThemeComponent& component : theme_components())
    items.push_back({.title = translated(component.title_key, lang), .icon = std::string(component.icon)});
  auto list = w::list::ListView(w::list::StaticItems{std::move(items)})
                  .with_selection_mode(w::list::SelectionMode::Single)
                  .with_selected({index})
                  .with_item_height(48)
                  .with_on_click(w::Callback<std::uint64_t>([selected](std::uint64_t i) { selected.set_anywhere(i); }));
  return Column(Padding(0, sized_text(translated("theme.components", lang), "t-muted", 12)).with_left(16).with_top(16).with_right(16).with_bottom(8),
                boxed(std::move(list), "grow"))
      .with_gap(4);
}

Column component_style_editor(const context::AppCtx& app, const ComponentSignal& selected, i18n::Language lang) {
  // Both signals are read before the early return, so the view also follows them while it shows
  // only the hint.
  const std::size_t index = selected.get();
  const config::ZssOverrides overrides = app.zss_overrides.get();
  const auto& components = theme_components();
  // The signal can hold any number; one past the end, such as 42, shows the hint instead of
  // reading outside the list.
  if (index >= components.size())
    return Column(Padding(24, text_with_class(translated("theme.select_component", lang), "t-muted")));
  const ThemeComponent& component = components[index];
  Column content = Column(Row(w::styled(w::visual::Icon(std::string(component.icon)))
                                  .class_("t-primary")
                                  .style("icon-size", StyleValue::Number{16}),
                              text_with_class(translated(component.title_key, lang), "page-title"))
                              .with_gap(8)
                              .with_cross_align(w::containers::CrossAlign::Center))
                       .with_gap(20)
                       .with_cross_align(w::containers::CrossAlign::Stretch);
  // Each card reads the theme with tracking through theme_in_use, so choosing another theme
  // rebuilds the grids.
  for (const StyleTarget& target : component.targets) content.child(target_card(app, target, overrides));
  return Column(Padding(24, std::move(content))).with_cross_align(w::containers::CrossAlign::Stretch);
}

}  // namespace orvel_nuv::pages::settings
