#pragma once

#include <string>
#include <string_view>

namespace orvel_nuv::shell {

// The variable whose directives ("target=level,...") the program's log filter starts from.
inline constexpr const char* LOG_FILTER_VARIABLE = "SPDLOG_LEVEL";

// The directives of `from_environment` with "orvel_nuv=info" added; it replaces a directive of
// the environment for that same target, so the application always logs at info level.
std::string app_log_filter(std::string_view from_environment);

}  // namespace orvel_nuv::shell
