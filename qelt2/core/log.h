#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/logger.h>

namespace qelt2::log {

// A filter such as "orvel_nuv=info,qelt2::zss=warn" or a bare level ("debug") as the default.
// A target takes the level of the longest directive that names it or a parent module; targets
// that no directive names are off unless a bare level is given.
struct Filter {
  static Filter parse(std::string_view text);
  spdlog::level::level_enum level_for(std::string_view target) const;

  struct Directive {
    std::string target;
    spdlog::level::level_enum level;
  };
  std::vector<Directive> directives;
  spdlog::level::level_enum default_level = spdlog::level::off;
};

// Installs the process-wide output: standard error, lines of time, level, target and message,
// coloured when `color` is true. Loggers made before keep working with the new filter.
void install(std::string_view filter, bool color);

// The logger of one target (a module path such as "orvel_nuv::api::client").
spdlog::logger& logger(std::string_view target);

// Another output beside standard error for every target, until removed. Safe while other
// threads log (a logger's own sink list is not).
void add_output(spdlog::sink_ptr sink);
void remove_output(const spdlog::sink_ptr& sink);

// True when NO_COLOR is unset or empty.
bool color_from_environment();

}  // namespace qelt2::log
