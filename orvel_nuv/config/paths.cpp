/*
 * Works out where settings, the token key and the caches live, from XDG variables, then the home
 * directory, then the working directory. The paths are computed anew at each call and nothing is
 * created on disk.
 */
#include "orvel_nuv/config/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace orvel_nuv::config {
namespace {

std::string home_directory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, hence the fixed size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry; only `found` tells.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

// The XDG base directory named by `variable`, else `fallback` under the home directory.
std::optional<std::filesystem::path> user_directory(const char* variable, const char* fallback) {
  // Testing the first character rejects relative and empty values alike.
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  if (auto home = home_directory(); !home.empty()) return std::filesystem::path(home) / fallback;
  return std::nullopt;
}

std::filesystem::path base_directory(const char* variable, const char* fallback) {
  return user_directory(variable, fallback).value_or(".");
}

// orvel_nuv under the cache directory, else ./cache.
std::filesystem::path cache_directory() {
  // The last resort has no `orvel_nuv` level: tiles then go to ./cache/tiles.
  if (auto cache = user_directory("XDG_CACHE_HOME", ".cache")) return *cache / "orvel_nuv";
  return std::filesystem::path(".") / "cache";
}

}  // namespace

std::filesystem::path config_path() {
  return base_directory("XDG_CONFIG_HOME", ".config") / "orvel-nuv" / "config.json";
}

std::filesystem::path token_key_path() {
  return base_directory("XDG_DATA_HOME", ".local/share") / "orvel-nuv" / "token.key";
}

std::filesystem::path tile_cache_dir() { return cache_directory() / "tiles"; }

std::filesystem::path program_cache_dir() { return cache_directory() / "gl-programs"; }

}  // namespace orvel_nuv::config
