/*
 * Turns a display list into text that a test can compare. dump() passes the main commands and then
 * the layers to append(), which picks a line() overload by the type of each command. The overloads
 * share the helpers for colours, rectangles and radii, so a change to one of those alters the text
 * of many commands at once.
 */
#pragma once

// Test support: a display list as text, one line per command, so a widget's painting reads as
// a dump. Colours are written back as sRGB bytes (#rrggbbaa), lengths in their shortest form;
// parts at their defaults are left out. Layers follow the main list, each after a "layer N" line.

#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "qelt2/render/display_list/display_list.h"

namespace qelt2::widgets::testing {

namespace dump_detail {

namespace dl = render::display_list;

// Clamps before applying the sRGB curve, so values out of range stay within 0 to 255, and NaN
// becomes 0 because fmax returns its other argument. Linear 0.5 gives about 0.735, which is 188.
inline int srgb_byte(float linear) {
  const float c = std::fmin(std::fmax(linear, 0.0f), 1.0f);
  const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  return static_cast<int>(std::lround(s * 255.0f));
}

inline std::string color(const Color& c) {
  // Alpha is coverage, not light, so it skips the curve: 0.5 becomes 128, written 80, where a
  // colour channel of 0.5 is written bc.
  const int alpha = static_cast<int>(std::lround(std::fmin(std::fmax(c.a, 0.0f), 1.0f) * 255.0f));
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", srgb_byte(c.r), srgb_byte(c.g), srgb_byte(c.b), alpha);
}

inline std::string rect(const Rect& r) { return fmt::format("{},{} {}x{}", r.x, r.y, r.width, r.height); }

// The text brings its own leading space, so callers append it directly and default radii leave no
// gap. Equal corners shrink to one number; otherwise the four run clockwise from the top left.
inline std::string radii(const dl::CornerRadii& r) {
  if (r == dl::CornerRadii{}) return "";
  if (r == dl::CornerRadii::all(r.top_left)) return fmt::format(" r={}", r.top_left);
  return fmt::format(" r={},{},{},{}", r.top_left, r.top_right, r.bottom_right, r.bottom_left);
}

inline std::string line(const dl::DrawCommand::RoundedRect& c) {
  std::string out = "rect " + rect(c.rect) + " " + color(c.fill) + radii(c.radii);
  if (c.border) out += fmt::format(" border={}/{}", color(c.border->color), c.border->width);
  // Four widths share one colour. This is tested apart from the border, so a rectangle with both
  // shows both.
  if (c.side_borders) {
    const auto& s = *c.side_borders;
    out += fmt::format(" sides={},{},{},{}/{}", s.left, s.top, s.right, s.bottom, color(s.color));
  }
  return out;
}

inline std::string line(const dl::DrawCommand::Text& c) {
  std::string out = fmt::format("text \"{}\" {} {} size={}", c.text.view(), rect(c.box), color(c.color), c.font_size);
  // From here on a part is written only when it differs from the value compared with, so plain
  // text stays short: text "Hi" 0,0 100x20 #ffffffff size=14.
  if (c.weight != 400) out += fmt::format(" weight={}", c.weight);
  if (c.align != dl::ALIGN_LEFT_MIDDLE) out += fmt::format(" align={}", c.align);
  if (c.letter_spacing != 0) out += fmt::format(" spacing={}", c.letter_spacing);
  if (c.decoration != dl::TextDecoration::None) out += fmt::format(" decoration={}", static_cast<int>(c.decoration));
  if (c.family) out += fmt::format(" family=\"{}\"", c.family->view());
  if (c.shadow.present) {
    out += fmt::format(" shadow={},{}/{}/{}", c.shadow.dx, c.shadow.dy, c.shadow.blur, color(c.shadow.color));
  }
  return out;
}

inline std::string line(const dl::DrawCommand::BoxShadow& c) {
  return fmt::format("shadow {} {}{} offset={},{} blur={}{}", rect(c.rect), color(c.color), radii(c.radii), c.dx, c.dy,
                     c.blur, c.inset ? " inset" : "");
}
inline std::string line(const dl::DrawCommand::Glow& c) {
  return fmt::format("glow {} {}{} offset={},{} blur={}", rect(c.rect), color(c.color), radii(c.radii), c.dx, c.dy,
                     c.blur);
}
inline std::string line(const dl::DrawCommand::Outline& c) {
  return fmt::format("outline {} {}{} width={}", rect(c.rect), color(c.color), radii(c.radii), c.width);
}
inline std::string line(const dl::DrawCommand::Image& c) {
  return fmt::format("image {} texture={} tint={}", rect(c.rect), c.texture_id, color(c.tint));
}
inline std::string line(const dl::DrawCommand::PushClip& c) { return "clip " + rect(c.box); }
// Closing commands have nothing to print; the unnamed parameter only selects the overload.
inline std::string line(const dl::DrawCommand::PopClip&) { return "pop_clip"; }
// Calls itself for lists, so nested ones keep their brackets; entries are parted by one space, and
// an empty list reads "list()".
inline std::string effect(const dl::LayerEffect& e) {
  if (e.kind == dl::LayerEffect::LIST) {
    std::string out = "list(";
    for (std::size_t i = 0; i < e.list.size(); ++i) out += (i ? " " : "") + effect(e.list[i]);
    return out + ")";
  }
  return fmt::format("{}({},{})", e.kind, e.a1, e.a2);
}
inline std::string line(const dl::DrawCommand::BeginEffect& c) {
  return "effect " + effect(c.effect) + " " + rect(c.bounds);
}
inline std::string line(const dl::DrawCommand::EndEffect&) { return "pop_effect"; }
inline std::string line(const dl::DrawCommand::PushTransform& c) {
  const auto& m = c.matrix;
  return fmt::format("transform {},{},{},{},{},{}", m.a, m.b, m.c, m.d, m.e, m.f);
}
inline std::string line(const dl::DrawCommand::PopTransform&) { return "pop_transform"; }
inline std::string line(const dl::DrawCommand::PushOpacity& c) { return fmt::format("opacity {}", c.factor); }
inline std::string line(const dl::DrawCommand::PopOpacity&) { return "pop_opacity"; }
inline std::string line(const dl::DrawCommand::Barrier&) { return "barrier"; }
inline std::string line(const dl::DrawCommand::Caret& c) {
  return fmt::format("caret \"{}\"@{} {},{} h={} {}", c.text, c.offset, c.x, c.y, c.height, color(c.color));
}
inline std::string line(const dl::DrawCommand::Selection& c) {
  return fmt::format("selection \"{}\" {}..{} {},{} h={} {}", c.text, c.start, c.end, c.x, c.y, c.height,
                     color(c.color));
}
// Only the place and the radii are written, so two gradients that differ elsewhere read the same.
inline std::string line(const dl::DrawCommand::GradientRect& c) { return "gradient " + rect(c.rect) + radii(c.radii); }
// Writes counts, not coordinates: a moved vertex does not show, an added one does.
inline std::string line(const dl::DrawCommand::Polygon& c) {
  return fmt::format("polygon vertices={} indices={}", c.vertices.size(), c.indices.size());
}
inline std::string line(const dl::DrawCommand::Polyline& c) {
  return fmt::format("polyline points={} {} width={}", c.points.size(), color(c.color), c.width);
}

// The overload is chosen at compile time, so a command type that no line() accepts fails to build.
// New overloads belong above this function, where the lambda can find them.
inline void append(std::string& out, std::span<const dl::DrawCommand> commands) {
  for (const auto& command : commands) {
    out += std::visit([](const auto& c) { return line(c); }, command.kind);
    out += '\n';
  }
}

}  // namespace dump_detail

inline std::string dump(const render::display_list::DisplayList& list) {
  std::string out;
  dump_detail::append(out, list.commands());
  for (std::size_t i = 0; i < list.layers().size(); ++i) {
    // Empty layers are skipped but keep their number: if only the second holds commands, the dump
    // has "layer 2" and no "layer 1".
    if (list.layers()[i].empty()) continue;
    out += fmt::format("layer {}\n", i + 1);
    dump_detail::append(out, list.layers()[i]);
  }
  return out;
}

}  // namespace qelt2::widgets::testing
