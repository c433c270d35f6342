/*
 * Builds the name of an exported file by filtering the device name one code point at a time and
 * joining it to the period and the format's extension.
 */
#include "orvel_nuv/pages/readings/file_name.h"

#include <fmt/format.h>

#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace orvel_nuv::pages::readings {

namespace {

std::string sanitized(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    // `decode_at` also moves `at` past the character, which is why the loop has no step.
    const char32_t c = qelt2::utf8::decode_at(name, at);
    qelt2::utf8::append(out, qelt2::unicode::is_alphanumeric(c) || c == U'-' ? c : U'_');
  }
  return out;
}

}  // namespace

std::string export_file_name(std::string_view device_name, std::string_view period, reports::ExportFormat format) {
  return fmt::format("{}_{}.{}", sanitized(device_name), period, reports::file_extension(format));
}

}  // namespace orvel_nuv::pages::readings
