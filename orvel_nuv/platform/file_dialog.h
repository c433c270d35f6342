#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/expected.h"

namespace orvel_nuv::platform {

struct FileFilter {
  std::string name;
  // Without the dot: "xls".
  std::vector<std::string> extensions;
};

struct PickedFile {
  // The last component of the path; empty when it is not valid UTF-8.
  std::string name;
  std::string content;
};

// The error of a dialog that no desktop portal takes (no session bus, or no portal on it);
// why is logged.
inline constexpr std::string_view NO_PORTAL = "no desktop portal answers";

// The error of a request the portal took and never answered within its wait.
inline constexpr std::string_view NO_ANSWER = "the desktop portal did not answer";

// How long the file dialog's answer is awaited: time enough for the user to choose.
inline constexpr std::chrono::minutes FILE_DIALOG_ANSWER_WAIT{5};

// Which session bus the desktop portal is asked on; none: the user's.
struct PortalBus {
  std::optional<std::string> address;
  // How long an answer is awaited; none: each request's own wait.
  std::optional<std::chrono::milliseconds> answer_wait;
};

// The desktop's open dialog through the portal, on a main context of its own so that it never
// touches the tray's; blocks until the user answers, so call it from blocking work. None when
// the user cancels; NO_PORTAL when no portal takes the request, NO_ANSWER when it gives no
// answer within FILE_DIALOG_ANSWER_WAIT, the error text when the file cannot be read (a file
// above `max_bytes` is not read).
qelt2::expected<std::optional<PickedFile>, std::string> pick_file(const std::string& title,
                                                                  const std::vector<FileFilter>& filters,
                                                                  std::size_t max_bytes, const PortalBus& bus = {});

// The save dialog: the chosen path, or none when the user cancels.
qelt2::expected<std::optional<std::string>, std::string> save_file(const std::string& title,
                                                                   const std::string& proposed_name,
                                                                   const std::vector<FileFilter>& filters,
                                                                   const PortalBus& bus = {});

}  // namespace orvel_nuv::platform
