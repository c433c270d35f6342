#pragma once

// Test support: a context whose configuration is written to a file of the test's own, read
// back as the program would read it at its next start.

#include <filesystem>
#include <string>

#include "orvel_nuv/config/config.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/theme_data/theme_zss.h"

namespace orvel_nuv::pages::settings::testing {

struct StoredCtx {
  std::filesystem::path dir;
  config::FileKeyStore keys;
  config::ConfigFile file;
  context::AppCtx app;

  explicit StoredCtx(const config::Settings& settings, const std::string& name,
                     std::filesystem::path config_path = {})
      : dir(std::filesystem::temp_directory_path() / ("orvel-nuv-appearance-" + name + "-" + std::to_string(::getpid()))),
        keys(dir / "token.key"),
        file{config_path.empty() ? dir / "config.json" : config_path, &keys},
        app(context::make_app_ctx(settings, qelt2::signal::Signal<std::string>(theme_data::settings_theme_zss(settings)),
                                  nullptr, file)) {}
  ~StoredCtx() {
    app.settings->flush(std::chrono::seconds(30));
    std::filesystem::remove_all(dir);
  }

  config::Settings on_disk() const {
    app.settings->flush(std::chrono::seconds(30));
    return config::load(file);
  }
};

}  // namespace orvel_nuv::pages::settings::testing
