#pragma once

// The program's start: logging, the configuration, the theme, the application builder with
// the window, tray and identity settings, and the event loop with the root view.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/shell/root_view.h"
#include "qelt2/app/builder.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::shell {

inline constexpr std::string_view LOG_TARGET = "orvel_nuv";
// Also the key of the single-instance socket.
inline constexpr std::string_view APP_ID = "com.orvel.nuv";

// Colour unless NO_COLOR is set and not empty; the filter of `app_log_filter`. Only once per
// process: a second call stops the program.
void install_logging();

// The configuration (defaults when there is none usable), with the start-up lines logged.
config::Settings load_settings();

// Every window, style, tray and identity setting; the theme signal is the one the window follows.
qelt2::app::AppBuilder app_builder(const config::Settings& settings, qelt2::signal::Signal<std::string> theme);

// Where the root view keeps the contexts it made, for the program's end.
using MadeContexts = std::shared_ptr<std::optional<RootContexts>>;

// Owns the settings and the theme signal; makes the contexts at its first call (into `made`)
// and a root view over them at every call.
qelt2::app::RootView root_closure(config::Settings settings, qelt2::signal::Signal<std::string> theme,
                                  MadeContexts made = std::make_shared<std::optional<RootContexts>>());

// Once the event loop has ended: waits for the settings' pending save.
void save_before_exit(const MadeContexts& made);

// The whole program; returns 0 once the event loop has ended or a running instance took over.
int run_program();

}  // namespace orvel_nuv::shell
