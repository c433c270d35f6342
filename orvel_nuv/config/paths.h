#pragma once

#include <filesystem>

namespace orvel_nuv::config {

// orvel-nuv/config.json under XDG_CONFIG_HOME (only when absolute), else ~/.config, else the
// working directory. Reads only the environment and the user database; never fails.
std::filesystem::path config_path();

// orvel-nuv/token.key under XDG_DATA_HOME (only when absolute), else ~/.local/share, else the
// working directory: the key that protects saved tokens when no Secret Service answers.
std::filesystem::path token_key_path();

// orvel_nuv/tiles under XDG_CACHE_HOME (only when absolute), else ~/.cache, else ./cache/tiles:
// the map tiles kept between runs.
std::filesystem::path tile_cache_dir();

// orvel_nuv/gl-programs beside the tiles: the window's linked GPU programs kept between runs.
std::filesystem::path program_cache_dir();

}  // namespace orvel_nuv::config
