#pragma once

#include <filesystem>
#include <string>

#include "orvel_nuv/config/settings.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

class KeyStore;

// Where the configuration lives and what keeps the key of its saved tokens.
struct ConfigFile {
  std::filesystem::path path;
  KeyStore* keys = nullptr;
};

// `config_path()` with the process's key store.
ConfigFile default_config_file();

// Reads the configuration once at start. Never fails: a missing file gives the defaults; a
// file that cannot be read or parsed is moved aside as a ".broken-" copy (with a warning)
// before the defaults are used. A legacy single-server file is migrated, and a file with
// plain tokens is taken over; both are saved at once.
Settings load(const ConfigFile& file = default_config_file());

// Writes the whole record atomically (tokens protected); on error the old file stays. A record
// larger than `load` reads is refused.
qelt2::expected<void, std::string> save(const Settings& settings, const ConfigFile& file = default_config_file());

}  // namespace orvel_nuv::config
