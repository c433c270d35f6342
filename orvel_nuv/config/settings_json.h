#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/json/error.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

// Reads the whole text of config.json; only whitespace may follow the object. Tokens come
// back as they are stored (protected or, from an older file, plain). The error names the
// first fault with its line and column.
qelt2::expected<Settings, json::Error> settings_from_json(std::string_view text);

// Gives the stored form of a saved token.
using TokenProtector = std::function<std::string(const std::string& token)>;

// The text of config.json: pretty, two spaces per level, every key of every record in field
// order, no line feed after the final brace; the legacy keys are never written.
std::string settings_to_json(const Settings& settings, const TokenProtector& protect);

}  // namespace orvel_nuv::config
