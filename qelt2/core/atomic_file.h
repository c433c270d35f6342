#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace qelt2 {

// Permission bits of a file only its owner may read: configuration, keys, caches.
inline constexpr mode_t PRIVATE_FILE_MODE = 0600;
// Those of a file the user hands on (an export): what the umask leaves of 0666.
inline constexpr mode_t SHARED_FILE_MODE = 0666;

// Replaces the file at `path` with `bytes` so that a reader (or the next start after a crash)
// sees either the old content or the new one, never a mix: the bytes go to a fresh temporary
// file with `mode` (less the umask) in the same directory, are flushed to disk and renamed
// over `path`, and the directory is synced. Missing directories are created 0700. On any error
// the old file is left as it was and the error text names the failing step.
expected<void, std::string> write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                                                  mode_t mode = PRIVATE_FILE_MODE);

// Removes what saves killed midway left beside `path`: its temporary files that are old enough
// not to belong to a save running now. Symbolic links and other kinds of file are left alone.
void remove_stale_temporaries(const std::filesystem::path& path);

// Creates `dir` and every missing ancestor with permission bits 0700; existing ones are kept.
expected<void, std::string> create_private_directories(const std::filesystem::path& dir);

// Writes all of `bytes` to `fd`, retrying after signals; a write that takes nothing is an error.
expected<void, std::string> write_all(int fd, std::string_view bytes);

}  // namespace qelt2
