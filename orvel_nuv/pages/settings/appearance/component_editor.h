#pragma once

// The advanced mode of the appearance page: the list of components and, for the chosen one, a
// property grid per selector whose every change is shown at once and stored.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orvel_nuv/config/theme_records.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/settings/appearance/theme_components.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/property_grid/property_value.h"

namespace orvel_nuv::pages::settings {

using ComponentSignal = qelt2::signal::Signal<std::size_t>;

// Reads the choice with tracking.
qelt2::widgets::containers::Column component_list(const ComponentSignal& selected, i18n::Language lang);
// Reads the choice and the overrides with tracking.
qelt2::widgets::containers::Column component_style_editor(const context::AppCtx& app, const ComponentSignal& selected,
                                                           i18n::Language lang);

// A theme's colours by variable name, without the leading "--".
using ThemeColours = std::map<std::string, std::string>;

// The rows of one selector: its offered properties (override or default, a theme variable as
// the colour `colours` give it), then the other properties stored for it as texts.
std::vector<qelt2::widgets::property_grid::PropertyRow> target_rows(const StyleTarget& target,
                                                                     const config::ZssOverrides& overrides,
                                                                     const ThemeColours& colours);

// The stored text of an edited value. The grid edits a colour's red, green and blue only, so
// the colour keeps the alpha the row showed (written when it is not opaque).
std::string stored_text(const qelt2::widgets::property_grid::PropertyValue& edited,
                        const qelt2::widgets::property_grid::PropertyValue& shown);

// The grid's three edits. Each stores the overrides and shows them at once; a value that could
// leave its declaration is refused with a notice.
void set_component_property(const context::AppCtx& app, const std::string& selector, const std::string& name,
                            std::string value);
void add_component_property(const context::AppCtx& app, const std::string& selector, const std::string& name);
void remove_component_property(const context::AppCtx& app, const std::string& selector, const std::string& name);

}  // namespace orvel_nuv::pages::settings
