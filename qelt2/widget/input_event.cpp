/*
 * Answers two questions about an event, where it happened and how it reads as text, by visiting
 * its variant. Position lookups and shifts depend on the Positioned concept, so a new variant with
 * a Point named position takes part without further code. Debug texts join a name found by variant
 * index with a payload chosen by type, so the name table and the branches must both follow the
 * variant list.
 */
#include "qelt2/widget/input_event.h"

#include <fmt/format.h>

#include <array>
#include <concepts>
#include <string_view>

#include "qelt2/core/debug_text.h"
#include "qelt2/core/number_format.h"

namespace qelt2::widget {
namespace {

// The expression has type Point& only when the event is not const, so callers pass a non-const
// reference type; a const one would give const Point& and fail to match.
template <class T>
concept Positioned = requires(T event) {
  { event.position } -> std::same_as<Point&>;
};

// Indexed by the variant number, so the order must be that of InputEvent::Kind: DragEnd is
// alternative 22 and its name stands at index 22. Inserting a variant means inserting its name at
// the same place.
constexpr std::array<std::string_view, 28> kEventNames = {
    "Resized",    "CloseRequested", "MouseMove",   "MouseDown",   "MouseUp",   "MouseWheel", "KeyDown",
    "KeyUp",      "CharInput",      "TouchStart",  "TouchMove",   "TouchEnd",  "DoubleClick", "FocusGained",
    "FocusLost",  "BackPressed",    "Custom",      "DragStart",   "DragMove",  "DragEnter",  "DragLeave",
    "Drop",       "DragEnd",        "ImePreedit",  "ImeCommit",   "ImeEnabled", "ImeDisabled", "ImeReplace",
};

std::string debug_point(Point p) { return fmt::format("({}, {})", debug_f32(p.x), debug_f32(p.y)); }

std::string debug_bool(bool b) { return b ? "true" : "false"; }

// The fields of a named-field variant, in declaration order, as "name: value" texts.
struct Fields {
  std::string text;
  // The separator goes in front of each field but the first, and returning the object lets calls
  // chain: width 800 then height 600 gives "width: 800, height: 600".
  Fields& add(std::string_view name, const std::string& value) {
    text += text.empty() ? "" : ", ";
    text += fmt::format("{}: {}", name, value);
    return *this;
  }
};

std::string braced(std::string_view name, const Fields& fields) { return fmt::format("{} {{ {} }}", name, fields.text); }

// Returns only what follows the event name. Variants with a single unnamed payload return early in
// parentheses, those with named fields fill f and get braces at the end, and the rest return an
// empty text.
std::string fields_of(const InputEvent::Kind& kind) {
  using E = InputEvent;
  return std::visit(
      [](const auto& e) -> std::string {
        using T = std::decay_t<decltype(e)>;
        Fields f;
        if constexpr (std::same_as<T, E::Resized>) {
          f.add("width", std::to_string(e.width)).add("height", std::to_string(e.height));
        } else if constexpr (std::same_as<T, E::MouseMove>) {
          return "(" + debug_point(e.position) + ")";
        } else if constexpr (std::same_as<T, E::MouseDown> || std::same_as<T, E::MouseUp> ||
                             std::same_as<T, E::DoubleClick>) {
          f.add("button", debug_text(e.button)).add("position", debug_point(e.position));
        } else if constexpr (std::same_as<T, E::MouseWheel>) {
          f.add("delta", debug_f32(e.delta)).add("delta_x", debug_f32(e.delta_x)).add("position", debug_point(e.position));
        } else if constexpr (std::same_as<T, E::KeyDown> || std::same_as<T, E::KeyUp>) {
          return "(" + debug_text(e.key) + ")";
        } else if constexpr (std::same_as<T, E::CharInput>) {
          return "(" + debug_char(e.ch) + ")";
        } else if constexpr (std::same_as<T, E::TouchStart> || std::same_as<T, E::TouchMove> ||
                             std::same_as<T, E::TouchEnd>) {
          f.add("id", std::to_string(e.id)).add("position", debug_point(e.position));
        } else if constexpr (std::same_as<T, E::Custom> || std::same_as<T, E::ImeCommit> ||
                             std::same_as<T, E::ImeReplace>) {
          return "(" + debug_str(e.text) + ")";
        } else if constexpr (std::same_as<T, E::DragStart> || std::same_as<T, E::DragMove> ||
                             std::same_as<T, E::DragEnter> || std::same_as<T, E::Drop>) {
          f.add("position", debug_point(e.position)).add("data", debug_text(e.data));
        } else if constexpr (std::same_as<T, E::DragEnd>) {
          f.add("cancelled", debug_bool(e.cancelled));
        } else if constexpr (std::same_as<T, E::ImePreedit>) {
          f.add("text", debug_str(e.text))
              .add("cursor", e.cursor ? fmt::format("Some(({}, {}))", e.cursor->first, e.cursor->second) : "None");
        } else {
          // Reached by variants without fields, such as FocusLost. A new variant that has fields
          // but no branch above would also land here and print its bare name.
          return {};
        }
        return " { " + f.text + " }";
      },
      kind);
}

}  // namespace

std::optional<Point> InputEvent::position() const {
  return std::visit(
      [](const auto& e) -> std::optional<Point> {
        // The visited event is const here; decay strips that so the concept sees a plain
        // reference.
        if constexpr (Positioned<std::decay_t<decltype(e)>&>) {
          return e.position;
        } else {
          return std::nullopt;
        }
      },
      kind);
}

InputEvent InputEvent::translated(float dx, float dy) const {
  InputEvent copy = *this;
  std::visit(
      [&](auto& e) {
        // Here e refers into the copy and is not const, so its type fits the concept directly.
        // Variants without a position come back unchanged.
        if constexpr (Positioned<decltype(e)>) {
          e.position.x += dx;
          e.position.y += dy;
        }
      },
      copy.kind);
  return copy;
}

std::string debug_text(MouseButton button) {
  static constexpr std::array<std::string_view, 5> names = {"Left", "Right", "Middle", "Back", "Forward"};
  const auto kind = static_cast<std::size_t>(button.kind);
  // The five named kinds have the values 0 to 4. Other is 5, falls past the table and prints the
  // raw number, as in Other(9).
  if (kind < names.size()) return std::string(names[kind]);
  return fmt::format("Other({})", button.raw);
}

std::string debug_text(const Modifiers& m) {
  Fields f;
  f.add("shift", debug_bool(m.shift)).add("ctrl", debug_bool(m.ctrl)).add("alt", debug_bool(m.alt)).add("meta", debug_bool(m.meta));
  return braced("Modifiers", f);
}

std::string debug_text(const DragData& d) {
  Fields f;
  f.add("drag_type", debug_str(d.drag_type))
      .add("payload", debug_str(d.payload))
      .add("source_id", std::to_string(d.source_id))
      .add("label", d.label ? "Some(" + debug_str(*d.label) + ")" : "None");
  return braced("DragData", f);
}

std::string debug_text(const InputEvent& event) {
  // For DragEnd with cancelled false this joins "DragEnd" and " { cancelled: false }"; the payload
  // brings its own leading space.
  return std::string(kEventNames[event.kind.index()]) + fields_of(event.kind);
}

}  // namespace qelt2::widget
