#pragma once

#include <string_view>

#include "qelt2/app/builder.h"
#include "qelt2/zss/style_engine.h"

namespace qelt2::app::handler {

struct InitialStyle {
  zss::StyleEngine engine;
  bool dark = false;
};

// At start: the dark or light sheet when a dark-mode signal is given (an absent one is empty,
// even with a base sheet), else the base sheet; then the extra sheets.
InitialStyle initial_style(const AppConfig& config);

// After a dark-mode change: the dark or light sheet (or nothing), then the extra sheets.
zss::StyleEngine engine_for_dark_mode(const AppConfig& config, bool dark);

// After a theme-text change: the base sheet, the extra sheets and the parsed theme. Without a
// base sheet the engine is not reset: the extra sheets and the theme merge over `current`.
zss::StyleEngine engine_for_theme(const AppConfig& config, zss::StyleEngine current, std::string_view theme_text);

// Dark when the theme's first `--bg:` is a "#rrggbb…" colour of luma below 128.
bool dark_from_theme_text(std::string_view text);

}  // namespace qelt2::app::handler
