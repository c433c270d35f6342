/*
 * Prints one prefixed line to stderr or stdout and flushes it; the `%.*s` precision bounds text
 * that need not end in a zero.
 */
#include "qelt2/app/runtime_message.h"

#include <cstdio>

namespace qelt2::app {

namespace {

void print_line(std::FILE* stream, std::string_view text) {
  std::fprintf(stream, "[qelt2] %.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stream);
}

}  // namespace

void print_runtime_message(std::string_view text) { print_line(stderr, text); }

void print_runtime_notice(std::string_view text) { print_line(stdout, text); }

}  // namespace qelt2::app
