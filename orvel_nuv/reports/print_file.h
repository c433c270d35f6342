#pragma once

// The temporary PDFs that printing hands to the desktop: in a folder only the user can enter,
// each a new file only the user can read.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

// How long a printed file is kept for the application that prints it.
inline constexpr std::chrono::hours PRINT_FILE_AGE{24};

// The user's print folder in `base` (the system's temporary directory), made when missing; an
// error when it is not a folder of this user that only this user can enter.
qelt2::expected<std::filesystem::path, std::string> print_folder(const std::filesystem::path& base);
qelt2::expected<std::filesystem::path, std::string> print_folder();

// A new file "orvel-readings-XXXXXX.pdf" in `folder` (never an existing one), mode 0600, holding
// `bytes`: its path, or the error, with no file left behind.
qelt2::expected<std::filesystem::path, std::string> write_temp_pdf(std::string_view bytes,
                                                                   const std::filesystem::path& folder);

// Removes the folder's printed files last written before `now` less the kept age.
void remove_stale_prints(const std::filesystem::path& folder, std::filesystem::file_time_type now);

}  // namespace orvel_nuv::reports
