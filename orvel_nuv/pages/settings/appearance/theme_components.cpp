/*
 * Builds one read-only table that tells an editor what can be restyled, from component to selector
 * to property. The table is pure data: nothing here applies a style, and the default values are
 * texts to show, not values that get written. A reader walks it in declaration order, so the order
 * of the rows is also the order in which components, selectors and properties come out. The kind
 * beside each property tells which sort of value it takes, and has to agree with the form of the
 * default next to it.
 */
#include "orvel_nuv/pages/settings/appearance/theme_components.h"

namespace orvel_nuv::pages::settings {

namespace {
using K = StylePropertyKind;
}  // namespace

// Each call returns the same vector, built on the first call; the language makes that first build
// happen once even when threads race for it. The nested vectors are copied out of their
// initializer lists, a cost that is paid only then. All names, keys and defaults are string views,
// so a new row must use literals or other text that lives as long as the program.
const std::vector<ThemeComponent>& theme_components() {
  // A property is filled by position: name, default, kind. The first two have the same type, so
  // swapping them still compiles. A Number holds bare digits, as in width "72" for .icon-rail; a
  // compound or keyword value is Text, such as "1 solid var(--border)" or the "bold" of
  // font-weight. Some sizes belong together: .icon-btn is 48 by 48 with radius 24, half the side,
  // which makes a circle. Names need not occur in STYLE_PROPERTY_NAMES: header-bg and cell-padding
  // of TableView do not.
  static const std::vector<ThemeComponent> table{
      {"theme.comp.sidebar", "\uE1B1", {
          {".icon-rail", {{"background", "var(--sidebar-bg)", K::Color}, {"border-color", "var(--sidebar-border)", K::Color}, {"width", "72", K::Number}}},
          {".icon-btn", {{"background", "var(--surface-light)", K::Color}, {"border", "1 solid var(--border)", K::Text}, {"border-radius", "24", K::Number}, {"width", "48", K::Number}, {"height", "48", K::Number}}},
          {".icon-btn-active", {{"background", "var(--sidebar-active-bg)", K::Color}, {"border", "1 solid var(--primary-dark)", K::Text}, {"border-radius", "24", K::Number}}},
      }},
      {"theme.comp.header", "\uE88A", {
          {"TopAppBar", {{"background", "var(--header-bg)", K::Color}, {"color", "var(--header-text)", K::Color}, {"border-color", "var(--border)", K::Color}, {"height", "48", K::Number}, {"font-size", "16", K::Number}}},
          {".search-field", {{"background", "var(--surface-light)", K::Color}, {"color", "var(--text)", K::Color}, {"border-color", "var(--border)", K::Color}, {"border-radius", "16", K::Number}, {"height", "32", K::Number}, {"width", "220", K::Number}, {"font-size", "13", K::Number}}},
          {".page-title", {{"color", "var(--text)", K::Color}, {"font-size", "16", K::Number}, {"font-weight", "bold", K::Text}}},
      }},
      {"theme.comp.chip", "\uE871", {
          {"Chip", {{"background", "transparent", K::Color}, {"color", "var(--text)", K::Color}, {"border-color", "var(--border)", K::Color}, {"border-width", "1", K::Number}, {"border-radius", "16", K::Number}, {"height", "32", K::Number}, {"font-size", "13", K::Number}, {"accent-color", "var(--primary)", K::Color}}},
      }},
      {"theme.comp.floating_window", "\uE871", {
          {"FloatingWindow", {{"background", "var(--surface)", K::Color}, {"color", "var(--text)", K::Color}, {"border-color", "var(--border)", K::Color}, {"border-radius", "12", K::Number}}},
      }},
      {"theme.comp.statusbar", "\uE871", {
          {".status-bar", {{"background", "var(--header-bg)", K::Color}, {"border-color", "var(--border)", K::Color}, {"height", "36", K::Number}}},
          {".status-bar-text", {{"color", "var(--text-secondary)", K::Color}, {"font-size", "12", K::Number}}},
          {".status-bar-icon", {{"color", "var(--text-secondary)", K::Color}}},
      }},
      {"theme.comp.cards", "\uE871", {
          {".stat-card", {{"background", "var(--surface)", K::Color}, {"border-radius", "8", K::Number}, {"padding", "20 24", K::Text}, {"border", "1 solid var(--border)", K::Text}, {"transition", "border-color 200ms ease", K::Text}}},
          {".stat-card .value", {{"font-size", "28", K::Number}, {"font-weight", "bold", K::Text}, {"color", "var(--text)", K::Color}}},
          {".stat-card .label", {{"font-size", "13", K::Number}, {"color", "var(--text-secondary)", K::Color}}},
          {".content-card", {{"background", "var(--surface)", K::Color}, {"border-radius", "8", K::Number}, {"padding", "20 24", K::Text}, {"border", "1 solid var(--border)", K::Text}}},
      }},
      {"theme.comp.table", "\uE6E1", {
          {"TableView", {{"background", "var(--surface)", K::Color}, {"color", "var(--text)", K::Color}, {"border-color", "var(--border)", K::Color}, {"accent-color", "var(--primary)", K::Color}, {"header-bg", "var(--surface-light)", K::Color}, {"header-color", "var(--text-secondary)", K::Color}, {"header-font-size", "13", K::Number}, {"cell-font-size", "13", K::Number}, {"cell-padding", "12", K::Number}, {"row-padding", "8", K::Number}}},
      }},
      {"theme.comp.inputs", "\uE8B8", {
          {"TextField", {{"background", "var(--surface-light)", K::Color}, {"color", "var(--text)", K::Color}, {"border-color", "var(--border)", K::Color}, {"accent-color", "var(--primary)", K::Color}}},
          {"Dropdown", {{"background", "var(--surface-light)", K::Color}, {"color", "var(--text)", K::Color}, {"border-color", "var(--border)", K::Color}, {"accent-color", "var(--primary)", K::Color}}},
          {"Button", {{"accent-color", "var(--primary)", K::Color}}},
          {"Toggle", {{"accent-color", "var(--primary)", K::Color}}},
          {"Checkbox", {{"background", "var(--surface-light)", K::Color}, {"border-color", "var(--border)", K::Color}, {"accent-color", "var(--primary)", K::Color}}},
      }},
      {"theme.comp.pages", "\uE40A", {
          {".content-area", {{"background", "var(--bg)", K::Color}}},
          {".section-title", {{"color", "var(--text)", K::Color}, {"font-size", "15", K::Number}, {"font-weight", "bold", K::Text}}},
          {".status-dot-online", {{"background", "var(--success)", K::Color}, {"width", "8", K::Number}, {"height", "8", K::Number}, {"border-radius", "4", K::Number}}},
      }},
  };
  // The reference stays good until the program exits, and the vector is const, so callers may keep
  // pointers into it.
  return table;
}

}  // namespace orvel_nuv::pages::settings
