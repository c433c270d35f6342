#pragma once

// The program's own style sheet: the dark palette's variables, then the rules of every page
// and widget.

#include <string>

namespace orvel_nuv::style {

std::string builtin_stylesheet();

}  // namespace orvel_nuv::style
