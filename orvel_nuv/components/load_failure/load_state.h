#pragma once

// Where a page's newest load stands: running, done, or failed with the text key of what the
// page then says.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace orvel_nuv::components::load_failure {

struct LoadState {
  enum class Phase : std::uint8_t { Loading, Loaded, Failed };

  Phase phase = Phase::Loaded;
  std::string failure_key;

  static LoadState loading() { return {Phase::Loading, {}}; }
  static LoadState loaded() { return {Phase::Loaded, {}}; }
  static LoadState failed(std::string_view text_key) { return {Phase::Failed, std::string(text_key)}; }

  bool is_loading() const { return phase == Phase::Loading; }
  bool is_failed() const { return phase == Phase::Failed; }
  bool operator==(const LoadState&) const = default;
};

}  // namespace orvel_nuv::components::load_failure
