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

// For a file that is well-formed JSON but does not fit as a whole: reads the top-level fields
// one by one; one that does not fit (a wrong type, a number out of range) keeps its default and
// is reported by key (only the key: the error could quote a token). An error remains only for
// text that is no JSON object.
using BadFieldReport = std::function<void(std::string_view key)>;
qelt2::expected<Settings, json::Error> settings_from_json_by_field(std::string_view text,
                                                                 const BadFieldReport& bad_field);

// Gives the stored form of a saved token.
using TokenProtector = std::function<std::string(const std::string& token)>;

// The text of config.json: pretty, two spaces per level, every key of every record in field
// order, no line feed after the final brace; the legacy keys are never written.
std::string settings_to_json(const Settings& settings, const TokenProtector& protect);

}  // namespace orvel_nuv::config
