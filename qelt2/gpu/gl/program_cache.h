#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace qelt2::gpu::gl {

// Linked programs kept between runs, one file each in a directory. A program loaded from its
// binary skips the driver's GLSL compiler, whose first use cost a window's first frame several
// milliseconds and megabytes; a binary the driver no longer takes is linked again and replaced.
// Made with the GL context current; usable only while a context of the same driver is.
class ProgramCache {
 public:
  explicit ProgramCache(std::filesystem::path dir);

  // The text a program of two stages is kept under.
  static std::string sources_of(std::string_view vertex, std::string_view fragment);

  // Loads the binary kept for `sources` into `program` and links it; false when none is kept,
  // the driver refuses it, or the driver keeps no binaries.
  bool load(GLuint program, std::string_view sources) const;
  // Before a program is linked, so that its binary can be kept.
  void ask_for_binary(GLuint program) const;
  // Keeps the linked program's binary for `sources`, written on the blocking pool: a disk slow
  // to sync the file held up a window's first frame. A failure only costs the next run a compile.
  void store(GLuint program, std::string_view sources) const;
  // Whether the driver keeps binaries and none is kept for `sources`: as at a first start, or
  // the first after the driver or the program changed.
  bool lacks(std::string_view sources) const;

 private:
  std::filesystem::path file_for(std::string_view key) const;
  std::string key_of(std::string_view sources) const;

  std::filesystem::path dir_;
  // Another driver or version writes other binaries.
  std::string driver_;
  bool usable_ = false;
};

}  // namespace qelt2::gpu::gl
