#pragma once

#include <filesystem>

#include "orvel_nuv/context/app_ctx.h"

namespace orvel_nuv::context::testing {

// A context with the default settings whose store would save to a file nobody reads.
inline AppCtx test_app_ctx(const config::Settings& settings = {}) {
  auto file = config::ConfigFile{std::filesystem::temp_directory_path() / "orvel-nuv-test-unused-config.json"};
  return make_app_ctx(settings, Signal<std::string>(""), nullptr, file);
}

}  // namespace orvel_nuv::context::testing
