#pragma once

#include <string>
#include <string_view>

namespace qelt2 {

// Names the calling thread as the system shows it (at most 15 bytes are kept).
void set_current_thread_name(std::string_view name);

std::string current_thread_name();

}  // namespace qelt2
