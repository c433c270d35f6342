/*
 * Turns window declarations into real windows through a host. Title, sizes and position are worked
 * out by functions without side effects; the host then creates, places and finishes each window in
 * the order declared.
 */
#include "qelt2/window/secondary_windows.h"

#include <limits>
#include <utility>

#include "qelt2/core/log.h"

namespace qelt2::window {

namespace {

int32_t add_offset(int32_t position, int32_t offset) {
  // Added in 64 bits, since signed 32-bit overflow is undefined. 2147483647 plus 10 stays at
  // 2147483647.
  int64_t sum = int64_t{position} + offset;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace

WindowConfig secondary_window_config(const WindowDeclaration& declaration) {
  WindowConfig config;
  config.title = declaration.title.empty() ? declaration.id : declaration.title;
  config.inner_size = declaration.inner_size;
  config.min_inner_size = declaration.min_inner_size;
  config.decorations = declaration.decorations;
  return config;
}

std::optional<Position> secondary_window_position(const WindowDeclaration& declaration,
                                                  std::optional<Position> main_position) {
  // An explicit position wins over the offset from the main window; no result means the window is
  // not placed.
  if (declaration.position) return declaration.position;
  if (!declaration.relative_to_main || !main_position) return std::nullopt;
  return Position{add_offset(main_position->x, declaration.offset.x), add_offset(main_position->y, declaration.offset.y)};
}

void open_secondary_windows(std::vector<WindowDeclaration>& pending, SecondaryWindowHost& host) {
  // Empties the list before any host call, so declarations added meanwhile wait for the next call.
  // One skipped for lack of a GPU is not put back.
  std::vector<WindowDeclaration> declarations = std::exchange(pending, {});
  for (auto& declaration : declarations) {
    if (!host.has_gpu()) {
      log::logger("qelt2::app::handler::windows").error("Cannot create secondary window: GPU not initialized");
      continue;
    }
    WindowId id = host.create_os_window(secondary_window_config(declaration));
    bool needs_main = !declaration.position && declaration.relative_to_main;
    auto position = secondary_window_position(declaration, needs_main ? host.main_outer_position() : std::nullopt);
    if (position) host.set_outer_position(id, *position);
    // Comes last because the declaration is moved away here.
    host.finish_opening(id, std::move(declaration));
  }
}

}  // namespace qelt2::window
