#pragma once

#include <string_view>
#include <vector>

namespace qelt2 {

// Words separated by runs of Unicode white space.
std::vector<std::string_view> split_whitespace(std::string_view text);

// Pieces of `text` between separators that stand outside brackets; a closing bracket never
// takes the depth below zero. The pieces are not trimmed.
std::vector<std::string_view> split_outside_brackets(std::string_view text, bool (*is_separator)(char),
                                                     std::string_view openers, std::string_view closers);

// The same pieces trimmed, the empty ones dropped.
std::vector<std::string_view> split_nonempty_outside_brackets(std::string_view text, bool (*is_separator)(char),
                                                              std::string_view openers, std::string_view closers);

}  // namespace qelt2
