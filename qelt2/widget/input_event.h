#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "qelt2/core/geometry.h"
#include "qelt2/widget/drag_data.h"
#include "qelt2/widget/key.h"

namespace qelt2::widget {

enum class MouseButtonKind : std::uint16_t { Left = 0, Right, Middle, Back, Forward, Other };

// A pointer button; Other keeps the window system's button number.
struct MouseButton {
  MouseButtonKind kind = MouseButtonKind::Left;
  std::uint16_t raw = 0;

  constexpr MouseButton(MouseButtonKind button) : kind(button) {}  // implicit: buttons read as their kinds
  static constexpr MouseButton other(std::uint16_t number) {
    MouseButton button{MouseButtonKind::Other};
    button.raw = number;
    return button;
  }
  bool operator==(const MouseButton&) const = default;
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool operator==(const Modifiers&) const = default;
};

// One input event as the tree dispatches it. Positions are logical window pixels; the
// dispatcher shifts them into a scrolled node's content before the node sees them.
struct InputEvent {
  struct Resized { std::uint32_t width = 0; std::uint32_t height = 0; };
  struct CloseRequested {};
  struct MouseMove { Point position; };
  struct MouseDown { MouseButton button{MouseButtonKind::Left}; Point position; };
  struct MouseUp { MouseButton button{MouseButtonKind::Left}; Point position; };
  struct MouseWheel { float delta = 0; float delta_x = 0; Point position; };
  struct KeyDown { Key key{KeyCode::Unknown}; };
  struct KeyUp { Key key{KeyCode::Unknown}; };
  struct CharInput { char32_t ch = 0; };
  struct TouchStart { std::uint64_t id = 0; Point position; };
  struct TouchMove { std::uint64_t id = 0; Point position; };
  struct TouchEnd { std::uint64_t id = 0; Point position; };
  struct DoubleClick { MouseButton button{MouseButtonKind::Left}; Point position; };
  struct FocusGained {};
  struct FocusLost {};
  struct BackPressed {};
  struct Custom { std::string text; };
  struct DragStart { Point position; DragData data; };
  struct DragMove { Point position; DragData data; };
  struct DragEnter { Point position; DragData data; };
  struct DragLeave {};
  struct Drop { Point position; DragData data; };
  struct DragEnd { bool cancelled = false; };
  struct ImePreedit { std::string text; std::optional<std::pair<std::uint64_t, std::uint64_t>> cursor; };
  struct ImeCommit { std::string text; };
  struct ImeEnabled {};
  struct ImeDisabled {};
  struct ImeReplace { std::string text; };

  // Variant numbers are the positions in this list; dispatch routes by them.
  using Kind = std::variant<Resized, CloseRequested, MouseMove, MouseDown, MouseUp, MouseWheel, KeyDown, KeyUp,
                            CharInput, TouchStart, TouchMove, TouchEnd, DoubleClick, FocusGained, FocusLost,
                            BackPressed, Custom, DragStart, DragMove, DragEnter, DragLeave, Drop, DragEnd,
                            ImePreedit, ImeCommit, ImeEnabled, ImeDisabled, ImeReplace>;
  Kind kind;

  template <class T>
  const T* as() const {
    return std::get_if<T>(&kind);
  }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(kind);
  }
  // The pointer position of the variants that carry one.
  std::optional<Point> position() const;
  // A copy whose position, if it has one, is moved by (dx, dy).
  InputEvent translated(float dx, float dy) const;
};

// Debug texts in the derived form the event log shows: KeyDown(Enter), MouseMove((1.0, 2.0)),
// DragEnd { cancelled: false }.
std::string debug_text(MouseButton button);
std::string debug_text(const Modifiers& modifiers);
std::string debug_text(const DragData& data);
std::string debug_text(const InputEvent& event);

}  // namespace qelt2::widget
