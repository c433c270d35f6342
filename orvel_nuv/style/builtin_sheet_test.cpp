/*
 * Checks the text of the built-in sheet against the toolkit's parser, the colour roles and three
 * hand-kept lists of names. Each test reads the single parsed copy held by sheet(), and the last
 * two also build the raw text again to look at what parsing drops. The lists work one way: a
 * listed name missing from the sheet fails, while a name the sheet has and the lists lack goes
 * unreported. A new class, widget type or variable is therefore covered only once it is added to
 * its list.
 */
#include "orvel_nuv/style/builtin_sheet.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "orvel_nuv/theme_data/color_roles.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/zss/parser/stylesheet.h"
#include "qelt2/zss/style_fields.h"

namespace orvel_nuv::style {
namespace {

// The classes the pages and widgets set: each needs a rule of its own.
// clang-format off
constexpr std::string_view kClasses[] = {
    "a4-page", "a4-page-footer", "account-card", "account-card-active", "account-username", "active", "app-breadcrumb", "app-header", "btn-text", "capability-active",
    "card", "chip-active", "chip-system", "content-area", "content-card", "danger", "dashboard-map",
    "dashboard-map-fullscreen", "devices-count", "driver-card", "driver-card-divider", "driver-device-count",
    "driver-device-dot", "driver-device-icon", "driver-devices-tooltip", "dropdown-item", "event-fault-reason", "event-item",
    "event-item-automation", "event-item-cold-water", "event-item-electricity", "event-item-heating",
    "event-item-hot-water", "event-param", "event-time", "event-title", "event-value", "events-tabs-pane",
    "facilities-count", "facility-address", "facility-card", "facility-devices", "facility-name", "gantt-bar",
    "gantt-bar-c0", "gantt-bar-c1", "gantt-bar-c2", "gantt-bar-c3", "gantt-bar-c4", "gantt-bar-c5",
    "gantt-bar-continuous", "gantt-bar-disabled", "gantt-bar-text", "gantt-date-day", "gantt-date-label",
    "gantt-dot-c0", "gantt-dot-c1", "gantt-dot-c2", "gantt-dot-c3", "gantt-dot-c4", "gantt-dot-c5",
    "gantt-drop-highlight", "gantt-grid-line", "gantt-grid-line-major", "gantt-header-divider",
    "gantt-now-marker", "gantt-row", "gantt-row-label", "gantt-row-sublabel", "gantt-time-header",
    "gantt-time-label", "gantt-time-label-current", "gantt-time-label-major", "gantt-week-bg-c0",
    "gantt-week-bg-c1", "gantt-week-bg-c2", "gantt-week-bg-c3", "gantt-week-bg-c4", "gantt-week-bg-c5",
    "gantt-week-cell", "gantt-week-cell-active", "gantt-week-cell-time", "gantt-week-day-label",
    "global-rule-card", "global-rule-hint", "global-rule-title", "grow", "grow-2", "grow-3", "icon", "label",
    "login-brand-icon", "map-fullscreen-btn", "map-fullscreen-btn-text", "map-search-field",
    "map-search-hint-glass", "map-warning-glass", "map-warning-item", "map-warning-title", "modal-card",
    "modal-divider", "numbered", "page-title", "pill", "poll-stepper", "primary", "radio",
    "reading-override-badge", "readings-table", "readings-toolbar", "readings-toolbar-btn",
    "readings-toolbar-divider", "readings-toolbar-group", "readings-toolbar-label", "report-divider",
    "report-meta-label", "report-meta-value", "report-paper", "report-program-name", "report-subtitle",
    "report-title", "report-totals-cell", "row-thin", "scheduler-btn-disabled", "scheduler-btn-pause",
    "scheduler-btn-start", "scheduler-btn-stop", "scheduler-empty", "scheduler-empty-hint",
    "scheduler-icon-error", "scheduler-icon-info", "scheduler-icon-success", "scheduler-icon-warning",
    "scheduler-journal-count", "scheduler-journal-empty", "scheduler-journal-entry",
    "scheduler-journal-entry-error", "scheduler-journal-entry-success", "scheduler-journal-entry-warning",
    "scheduler-journal-log-line", "scheduler-journal-msg-error", "scheduler-journal-msg-info",
    "scheduler-journal-msg-success", "scheduler-journal-msg-warning", "scheduler-journal-progress-count",
    "scheduler-journal-progressbar", "scheduler-journal-rule", "scheduler-journal-time", "scheduler-log-btn",
    "scheduler-panel-header", "scheduler-panel-header-paused", "scheduler-panel-header-running",
    "scheduler-panel-header-stopped", "scheduler-panel-journal", "scheduler-panel-section",
    "scheduler-panel-section-icon", "scheduler-panel-section-title", "scheduler-panel-state-icon",
    "scheduler-panel-state-text", "scheduler-rule-item", "scheduler-rule-item-inactive", "scheduler-status-bar",
    "scheduler-status-btn", "scheduler-status-label", "scheduler-status-value", "scheduler-status-warning",
    "scheduler-title", "scheduler-toolbar", "secondary", "section-title", "server-info-row", "server-list-panel", "settings-nav",
    "sidebar-logo", "stat-card", "status", "status-bar", "status-bar-divider", "status-bar-failure",
    "status-bar-success",
    "status-bar-icon", "status-bar-text", "status-bar-version", "status-connected", "status-disconnected", "t-accent",
    "t-active-icon", "t-default", "t-error", "t-h2", "t-h3", "t-monospace", "t-muted", "t-primary",
    "t-res-automation", "t-res-cold-water", "t-res-electricity", "t-res-heating", "t-res-hot-water",
    "t-secondary", "t-strong", "t-success", "t-warning", "tab-active", "tab-inactive", "text", "theme-gallery",
    "title", "traffic-bytes-down", "traffic-bytes-up", "traffic-card", "traffic-device-name", "traffic-err",
    "traffic-row", "traffic-row-poor", "traffic-success", "value"
};
// clang-format on

// The widget types whose look comes from a type rule.
constexpr std::string_view kTypes[] = {
    "Breadcrumb", "Button",      "Card",         "Checkbox",    "Chip",       "ColorPicker",     "Combobox",
    "Container",  "DatePicker",  "DecoratedBox", "Divider",     "DropArea",   "Dropdown",        "GestureDetector",
    "Grid",       "ListView",    "MonthGrid",    "Multiselect", "Page",       "PieChart",        "PopupMenu",
    "PopupPanel", "ProgressBar", "PropertyGrid", "RichText",    "ScrollView", "SegmentedButton", "Sidebar",
    "SpinBox",    "Stepper",     "Tab",          "TabBar",      "TableView",  "TextField",       "TimePicker",
    "Toggle",     "ToolButton",  "VirtualFlex",  "YearHeatmap",
};

// Variables of our own besides the palette roles: shared colour channels and widget palettes.
constexpr std::string_view kVariables[] = {
    "--danger",
    "--danger-rgb",
    "--warning-rgb",
    "--success-rgb",
    "--border-rgb",
    "--primary-rgb",
    "--surface-rgb",
    "--popup-background",
    "--popup-color",
    "--popup-accent",
    "--popup-border",
    "--popup-hover-background",
    "--popup-hover-color",
    "--popup-selected-background",
    "--popup-selected-color",
    "--popup-max-height",
    "--popup-min-height",
    "--tab-fill",
    "--tab-indicator-height",
    "--tab-indicator-inset",
};

// Syntax problems do not stop the parse; they are gathered in the errors member of the result, so
// a caller that cares has to look there.
qelt2::zss::StyleSheet parse(std::string_view text) {
  qelt2::zss::ParseCursor cursor{text};
  return qelt2::zss::parse_stylesheet(cursor);
}

// The function-local static is filled on the first call, so the tests can run in any order or
// alone. The reference stays good until the program ends, and being const it lets no test change
// what the next one sees.
const qelt2::zss::StyleSheet& sheet() {
  // The string from builtin_stylesheet() is a temporary that is gone once this initialiser ends,
  // so the stored sheet has to own whatever it keeps of the text.
  static const qelt2::zss::StyleSheet parsed = parse(builtin_stylesheet());
  return parsed;
}

// Every name a rule's selector mentions, as ".class" or "Type".
std::set<std::string> selector_names() {
  // The optional dot is part of the match, which keeps a class apart from a type:
  // "Card.content-card:hover" yields "Card", ".content-card" and "hover". The name must start with
  // a letter, and hyphens stay inside it, so "t-muted" is one name.
  static const std::regex name(R"((\.?)([A-Za-z][A-Za-z0-9_-]*))");
  std::set<std::string> names;
  for (const auto& rule : sheet().rules) {
    const std::string& text = rule.selector_text;
    // The iterator points into text, which is a reference to the rule's own string and so outlives
    // the loop. A default-built iterator marks the end.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it) {
      const auto at = static_cast<std::size_t>(it->position());
      // In "Chip:hover" the match "hover" starts at 5 and text[4] is the colon, so it is dropped.
      // The test for at > 0 keeps a match at the very start, such as "Chip" here, from reading
      // before the string.
      if (at > 0 && text[at - 1] == ':') continue;  // a state such as :hover
      names.insert(it->str());
    }
  }
  return names;
}

// Reports every parse error with its line instead of stopping at the first. The floor on the
// number of rules catches a parse that ends early without an error; it is a lower bound, so adding
// rules never breaks it.
TEST(BuiltinSheet, ParsesWithoutErrors) {
  for (const auto& error : sheet().errors) ADD_FAILURE() << "line " << error.line << ": " << error.message;
  EXPECT_GT(sheet().rules.size(), 300u);
}

// Names that start with "--" are custom properties, which the sheet is free to invent, so only the
// other names are looked up in the toolkit's table. A misspelt property would parse without an
// error and be caught here.
TEST(BuiltinSheet, DeclaresOnlyPropertiesTheToolkitKnows) {
  for (const auto& rule : sheet().rules) {
    for (const auto& [name, value] : rule.declarations) {
      EXPECT_TRUE(name.starts_with("--") || qelt2::zss::is_known_property(name)) << rule.selector_text << ": " << name;
    }
  }
}

// Classes are looked up with a dot in front and types without one, matching what selector_names()
// stores. A mention anywhere in a selector counts, so ".readings-toolbar-btn.active" would satisfy
// both of its classes.
TEST(BuiltinSheet, StylesEveryClassAndTypeThePagesUse) {
  const auto names = selector_names();
  for (std::string_view name : kClasses) EXPECT_TRUE(names.contains("." + std::string(name))) << name;
  for (std::string_view name : kTypes) EXPECT_TRUE(names.contains(std::string(name))) << name;
}

// A variable may be declared for the whole sheet or inside an ordinary rule, so both places are
// merged into one set before the lookup.
TEST(BuiltinSheet, DefinesEveryVariable) {
  std::set<std::string> defined;
  for (const auto& [name, value] : sheet().variables) defined.insert(name);
  for (const auto& rule : sheet().rules) {
    for (const auto& [name, value] : rule.declarations) {
      if (name.starts_with("--")) defined.insert(name);
    }
  }
  // Roles store the bare name and get their dashes here, while the entries of kVariables already
  // carry them.
  for (const auto& role : theme_data::COLOR_ROLES)
    EXPECT_TRUE(defined.contains("--" + std::string(role.variable))) << role.variable;
  for (std::string_view name : kVariables) EXPECT_TRUE(defined.contains(std::string(name))) << name;
}

// Stricter than the test above: a variable that is declared only inside a widget's rule does not
// count here, because a var() elsewhere could not rely on it.
TEST(BuiltinSheet, EveryReferencedVariableIsInTheRootBlock) {
  // The text needs a name of its own, since the regex iterators point into it and would dangle
  // over a temporary.
  const std::string text = builtin_stylesheet();
  // The closing parenthesis must follow the name directly, so a var() with a fallback after a
  // comma is not matched. Group 1 holds the name with its dashes, which is how the variables are
  // keyed.
  static const std::regex reference(R"(var\((--[a-z0-9-]+)\))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(sheet().variables.contains((*it)[1].str())) << (*it)[1].str();
  }
}

// Compares the palette twice: as text at the head of the sheet, then value by value after parsing.
TEST(BuiltinSheet, OpensWithTheGeneratedDarkPalette) {
  const std::string text = builtin_stylesheet();
  EXPECT_TRUE(text.starts_with(theme_data::colors_root_block(theme_data::DARK_COLORS)));
  const auto dark = parse(theme_data::theme_colors_root_zss(theme_data::DARK_COLORS));
  // Without the count, a palette that parsed to few or no variables would let the loop below pass
  // while checking little or nothing.
  ASSERT_EQ(dark.variables.size(), theme_data::COLOR_ROLE_COUNT);
  for (const auto& [name, value] : dark.variables) {
    const auto found = sheet().variables.find(name);
    // This must be an ASSERT, as the next check dereferences the iterator.
    ASSERT_NE(found, sheet().variables.end()) << name;
    // The value comes from the whole sheet, so this also covers the rules that follow the palette
    // block, not just the block itself.
    EXPECT_EQ(found->second, value) << name;
  }
}

}  // namespace
}  // namespace orvel_nuv::style
