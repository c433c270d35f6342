#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/context/app_ctx.h"

namespace orvel_nuv::context::testing {

// A context with the given settings whose store saves to a file of this test process that
// nobody reads, with a key file beside it.
inline AppCtx test_app_ctx(const config::Settings& settings = {}, const MapServices& map_services = {}) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvel-nuv-test-ctx-" + std::to_string(::getpid()));
  static config::FileKeyStore keys{dir / "token.key"};
  return make_app_ctx(settings, qelt2::signal::Signal<std::string>(""), nullptr,
                      config::ConfigFile{dir / "config.json", &keys}, map_services);
}

}  // namespace orvel_nuv::context::testing
