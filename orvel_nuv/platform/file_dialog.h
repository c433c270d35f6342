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

// The error of a request the portal gave no request handle for within its wait (the request is
// then closed), or whose portal left the bus before the user answered.
inline constexpr std::string_view NO_ANSWER = "the desktop portal did not answer";

// The error of a dialog that the portal ended as failed, or that chose no local file; the
// portal's own answer is logged.
inline constexpr std::string_view DIALOG_FAILED = "the file dialog failed";

// How long the portal's reply to a request (the request's handle) is awaited. Once it has come,
// the dialog is up and the user's answer is awaited as long as it stays open.
inline constexpr std::chrono::seconds REQUEST_HANDLE_WAIT{30};

// Which session bus the desktop portal is asked on; none: the user's.
struct PortalBus {
  std::optional<std::string> address;
  // How long a request's handle is awaited; none: REQUEST_HANDLE_WAIT.
  std::optional<std::chrono::milliseconds> handle_wait;
};

// The desktop's open dialog through the portal, on a main context of its own so that it never
// touches the tray's; blocks until the user answers, so call it from blocking work. None when
// the user cancels; NO_PORTAL when no portal takes the request, NO_ANSWER or DIALOG_FAILED
// when the portal does not answer or fails, the error text when the file cannot be read (a
// file above `max_bytes` is not read).
qelt2::expected<std::optional<PickedFile>, std::string> pick_file(const std::string& title,
                                                                  const std::vector<FileFilter>& filters,
                                                                  std::size_t max_bytes, const PortalBus& bus = {});

// The save dialog: the chosen path, or none when the user cancels.
qelt2::expected<std::optional<std::string>, std::string> save_file(const std::string& title,
                                                                   const std::string& proposed_name,
                                                                   const std::vector<FileFilter>& filters,
                                                                   const PortalBus& bus = {});

}  // namespace orvel_nuv::platform
