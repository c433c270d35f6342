#pragma once

// Texts of the configuration that a generated theme sheet is made of. Each must stay inside
// the place it is written to, so that a stored value can never add rules of its own.

#include <string>
#include <string_view>

#include "orvel_nuv/config/theme_records.h"

namespace orvel_nuv::theme_data {

// A value or a selector: no "{", "}", ";" or "/*", and brackets that close in order (inside
// an open bracket the parser reads on past ";" and "}").
bool stays_in_declaration(std::string_view text);
// A property name: lower-case ASCII letters, digits, "-" and "_"; any other start would make
// the parser read a nested rule.
bool is_property_name(std::string_view text);

// The setters of the editors; each refuses (false, nothing changed) a text that would not
// stay in its place.
bool set_theme_color(config::CustomTheme& theme, std::string_view role, std::string value);
bool set_override(config::ZssOverrides& overrides, std::string_view selector, std::string_view property,
                  std::string value);

// Copies without the entries that would not stay in their place. Each colour left out is logged
// as a warning; colour keys that are no role are left out too: no sheet writes them.
config::CustomTheme writable_colors(const config::CustomTheme& theme);
config::ZssOverrides writable_overrides(const config::ZssOverrides& overrides);

// For loaded overrides: one warning with how many values `writable_overrides` leaves out and
// under which selectors (each cut, the list too); nothing when none is.
void log_refused_overrides(const config::ZssOverrides& overrides);

}  // namespace orvel_nuv::theme_data
