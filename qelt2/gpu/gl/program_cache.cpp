/*
 * Keeps linked GL programs in files named by a hash of the driver's strings and the shader
 * sources. `store` and `load` build the same key, so a binary is found again only under the same
 * driver and the same sources. Around a link, `load` comes first; when it returns false,
 * `ask_for_binary`, the link and `store` follow in that order. `usable_` is settled once in the
 * constructor, and while it is false the other steps do nothing.
 */
#include "qelt2/gpu/gl/program_cache.h"

#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/core/atomic_file.h"
#include "qelt2/core/read_file.h"
#include "qelt2/core/siphash.h"

namespace qelt2::gpu::gl {

namespace {

// A kept file: the length of the key, the key (driver and sources, checked in full so that a
// hash collision cannot hand over another program), the binary's format, the binary.
constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

// glGetString may return null, from which no std::string can be made.
std::string gl_text(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

bool driver_keeps_binaries() {
  const bool api = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary");
  if (!api) return false;
  // The entry points can exist with no format behind them; then there is no binary to keep.
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

template <typename T>
void append(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Takes a value off the front of `in`, or leaves both untouched when too few bytes remain. It
// copies bytes because a value that follows a key of any length need not be aligned.
template <typename T>
bool take(std::string_view& in, T& value) {
  if (in.size() < sizeof value) return false;
  std::memcpy(&value, in.data(), sizeof value);
  in.remove_prefix(sizeof value);
  return true;
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path dir)
    : dir_(std::move(dir)),
      driver_(gl_text(GL_VENDOR) + '\n' + gl_text(GL_RENDERER) + '\n' + gl_text(GL_VERSION)),
      usable_(driver_keeps_binaries()) {}

// The zero byte marks where the stages meet: without it "ab" + "c" and "a" + "bc" would share a
// key.
std::string ProgramCache::sources_of(std::string_view vertex, std::string_view fragment) {
  std::string sources(vertex);
  sources += '\0';
  sources += fragment;
  return sources;
}

// Looks only at whether the file exists, not into it; a failed check counts as lacking.
bool ProgramCache::lacks(std::string_view sources) const {
  std::error_code error;
  return usable_ && !std::filesystem::exists(file_for(key_of(sources)), error);
}

std::string ProgramCache::key_of(std::string_view sources) const { return driver_ + '\n' + std::string(sources); }

std::filesystem::path ProgramCache::file_for(std::string_view key) const {
  return dir_ / fmt::format("{:016x}.bin", siphash13({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()}));
}

bool ProgramCache::load(GLuint program, std::string_view sources) const {
  if (!usable_) return false;
  const std::string key = key_of(sources);
  const auto bytes = read_whole_file(file_for(key), MAX_FILE_BYTES);
  if (!bytes) return false;
  std::string_view in(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::uint32_t key_size = 0;
  GLenum format = 0;
  // `substr` would quietly shorten a length beyond the data, so the size is compared first;
  // `remove_prefix` below relies on it.
  if (!take(in, key_size) || in.size() < key_size || in.substr(0, key_size) != key) return false;
  in.remove_prefix(key_size);
  if (!take(in, format) || in.empty()) return false;
  glProgramBinary(program, format, in.data(), static_cast<GLsizei>(in.size()));
  GLint ok = 0;
  // A binary that the driver refuses shows up as a failed link, and the program object can still
  // be linked from source.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok != 0;
}

void ProgramCache::ask_for_binary(GLuint program) const {
  if (usable_) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramCache::store(GLuint program, std::string_view sources) const {
  if (!usable_) return;
  GLint size = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
  if (size <= 0) return;
  std::vector<char> binary(static_cast<std::size_t>(size));
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, size, &written, &format, binary.data());
  if (written <= 0) return;
  const std::string key = key_of(sources);
  std::string file;
  // The order must match what `load` takes: a key of 300 bytes puts the format at byte 304 and the
  // binary at 308.
  append(file, static_cast<std::uint32_t>(key.size()));
  file += key;
  append(file, format);
  file.append(binary.data(), static_cast<std::size_t>(written));
  // The GL calls are done by now; the task owns its path and bytes, so it needs neither the
  // context nor this cache.
  async_runtime::spawn_blocking(
      [path = file_for(key), file = std::move(file)] { (void)write_file_atomically(path, file); });
}

}  // namespace qelt2::gpu::gl
