#pragma once

// The 25 themes that ship with the program.

#include <vector>

#include "orvel_nuv/config/theme_records.h"

namespace orvel_nuv::theme_data {

// A fresh list on every call, in menu order; the caller may change it freely.
std::vector<config::NamedTheme> builtin_themes();

}  // namespace orvel_nuv::theme_data
