#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qelt2/window/window_config.h"
#include "qelt2/window/window_geometry.h"

namespace qelt2::window {

// A further window that the application declares beside its main one.
struct WindowDeclaration {
  std::string id;
  // Empty: the id serves as title.
  std::string title;
  // Outer position in physical pixels; wins over `relative_to_main`.
  std::optional<Position> position;
  bool relative_to_main = false;
  Position offset;
  PixelSize inner_size;
  PixelSize min_inner_size;
  bool decorations = true;
};

// What opening needs of the handler; the handler gives each opened window its surface,
// renderer, tree and first layout in `finish_opening`.
class SecondaryWindowHost {
 public:
  virtual ~SecondaryWindowHost() = default;
  virtual bool has_gpu() const = 0;
  virtual WindowId create_os_window(const WindowConfig& config) = 0;
  // Absent when there is no main window or its position cannot be read.
  virtual std::optional<Position> main_outer_position() = 0;
  virtual void set_outer_position(WindowId id, Position position) = 0;
  virtual void finish_opening(WindowId id, WindowDeclaration declaration) = 0;
};

// Always resizable, never maximised, transparent or full screen.
WindowConfig secondary_window_config(const WindowDeclaration& declaration);

// The declared position, else the main window's plus the offset, else none (the desktop's choice).
std::optional<Position> secondary_window_position(const WindowDeclaration& declaration,
                                                  std::optional<Position> main_position);

// Opens the pending declarations in order and leaves `pending` empty, so that they open once.
// Without a GPU each one is logged and dropped.
void open_secondary_windows(std::vector<WindowDeclaration>& pending, SecondaryWindowHost& host);

}  // namespace qelt2::window
