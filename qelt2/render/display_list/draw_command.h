#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/core/gradient.h"
#include "qelt2/core/shared_text.h"
#include "qelt2/render/batcher/vertex.h"
#include "qelt2/render/display_list/clip_rect.h"
#include "qelt2/render/display_list/geometry.h"
#include "qelt2/render/display_list/layer_effect.h"
#include "qelt2/render/display_list/transform.h"

namespace qelt2::render::display_list {

struct Border {
  Color color{};
  float width = 0;
  bool operator==(const Border&) const = default;
};

// Per-side widths with one colour; drawn instead of a uniform border when both are set.
struct SideBorders {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  Color color{};
  bool operator==(const SideBorders&) const = default;
};

struct TextShadow {
  bool present = false;
  Color color{};
  float dx = 0;
  float dy = 0;
  float blur = 0;
  bool operator==(const TextShadow&) const = default;
};

enum class TextDecoration : std::uint8_t { None = 0, Underline = 1, LineThrough = 2 };

// Bits 0-1 horizontal (0 left, 1 centre, 2 right), bits 2-3 vertical (0 top, 4 middle, 8 bottom).
using TextAlign = std::uint8_t;
inline constexpr TextAlign ALIGN_LEFT_MIDDLE = 4;
inline constexpr TextAlign ALIGN_CENTER_MIDDLE = 5;

// One recorded drawing operation. Drawable kinds carry the clip current when they were pushed
// and their sequence number; state kinds only steer the batcher.
struct DrawCommand {
  struct RoundedRect {
    Rect rect{};
    Color fill{};
    CornerRadii radii{};
    std::optional<Border> border{};
    std::optional<SideBorders> side_borders{};
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const RoundedRect&) const = default;
  };
  struct Text {
    SharedText text{};
    std::optional<SharedText> family{};
    Rect box{};
    Color color{};
    float font_size = 0;
    float letter_spacing = 0;
    std::uint16_t weight = 400;
    TextDecoration decoration = TextDecoration::None;
    TextAlign align = ALIGN_LEFT_MIDDLE;
    TextShadow shadow{};
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const Text&) const = default;
  };
  struct Image {
    Rect rect{};
    Rect uv{0, 0, 1, 1};
    Color tint{};
    std::uint32_t texture_id = 0;  // 0 is the tile atlas
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const Image&) const = default;
  };
  struct PushClip {
    Rect box{};  // the requested rectangle after the transform
    bool operator==(const PushClip&) const = default;
  };
  struct PopClip {
    bool operator==(const PopClip&) const = default;
  };
  struct BoxShadow {
    Rect rect{};
    Color color{};
    CornerRadii radii{};
    float dx = 0;
    float dy = 0;
    float blur = 0;
    bool inset = false;
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const BoxShadow&) const = default;
  };
  struct Glow {
    Rect rect{};
    Color color{};
    CornerRadii radii{};
    float dx = 0;
    float dy = 0;
    float blur = 0;
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const Glow&) const = default;
  };
  struct Outline {
    Rect rect{};  // already grown by offset + width on every side
    Color color{};
    CornerRadii radii{};
    float width = 0;
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const Outline&) const = default;
  };
  struct BeginEffect {
    LayerEffect effect{};
    Rect bounds{};  // axis-aligned box of the region after the transform
    bool operator==(const BeginEffect&) const = default;
  };
  struct EndEffect {
    bool operator==(const EndEffect&) const = default;
  };
  struct PushTransform {
    Transform matrix{};  // as given, not the product
    bool operator==(const PushTransform&) const = default;
  };
  struct PopTransform {
    bool operator==(const PopTransform&) const = default;
  };
  struct PushOpacity {
    float factor = 1;
    bool operator==(const PushOpacity&) const = default;
  };
  struct Barrier {
    bool operator==(const Barrier&) const = default;
  };
  struct Caret {
    Color color{};
    std::size_t offset = 0;  // byte offset into the text
    std::optional<std::string> family{};
    std::string text{};
    float x = 0;
    float y = 0;
    float height = 0;
    float font_size = 0;
    std::uint32_t weight = 400;
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const Caret&) const = default;
  };
  struct Selection {
    Color color{};
    std::size_t start = 0;  // byte offsets into the text
    std::size_t end = 0;
    std::optional<std::string> family{};
    std::string text{};
    float x = 0;
    float y = 0;
    float height = 0;
    float font_size = 0;
    std::uint32_t weight = 400;
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const Selection&) const = default;
  };
  struct PopOpacity {
    bool operator==(const PopOpacity&) const = default;
  };
  struct GradientRect {
    Gradient gradient{};
    Rect rect{};
    CornerRadii radii{};
    std::uint8_t segments = 0;  // grid cells per side for radial and conic; at least 4 are used
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const GradientRect&) const = default;
  };
  struct Polygon {
    std::vector<batcher::Vertex> vertices{};  // positions before the transform
    std::vector<std::uint32_t> indices{};     // relative to the first vertex
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const Polygon&) const = default;
  };
  struct Polyline {
    std::vector<Point> points{};
    Color color{};
    float width = 0;
    ClipRect clip{};
    std::uint32_t sequence = 0;
    bool operator==(const Polyline&) const = default;
  };

  using Kind = std::variant<RoundedRect, Text, Image, PushClip, PopClip, BoxShadow, Glow, Outline,
                            BeginEffect, EndEffect, PushTransform, PopTransform, PushOpacity,
                            Barrier, Caret, Selection, PopOpacity, GradientRect, Polygon, Polyline>;
  Kind kind;
  bool operator==(const DrawCommand&) const = default;
};

// The kinds that carry a clip and a sequence number.
template <typename T>
concept Drawable = requires(T command) {
  { command.clip } -> std::convertible_to<ClipRect>;
  { command.sequence } -> std::convertible_to<std::uint32_t>;
};

}  // namespace qelt2::render::display_list
