#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"
#include "qelt2/text/glyph_run_cache.h"

namespace qelt2::text {

class FontAtlas;

// Alignment bits: 0–1 horizontal (0 left, 1 centre, 2 right), 2–3 vertical (0 top, 4 middle, 8 bottom).
inline constexpr std::uint8_t ALIGN_CENTER = 1;
inline constexpr std::uint8_t ALIGN_RIGHT = 2;
inline constexpr std::uint8_t ALIGN_MIDDLE = 4;
inline constexpr std::uint8_t ALIGN_BOTTOM = 8;

inline constexpr std::uint8_t DECORATION_NONE = 0;
inline constexpr std::uint8_t DECORATION_UNDERLINE = 1;
inline constexpr std::uint8_t DECORATION_LINE_THROUGH = 2;

struct TextRunShadow {
  Color color{};
  float dx = 0, dy = 0;  // the blur radius is not drawn: the shadow is a sharp copy
};

// One text to draw, in logical pixels: what a display-list text command carries.
struct TextRun {
  std::string_view text;
  std::optional<std::string_view> family{};
  Rect box{};  // also the wrap width; a box of width 0 never wraps
  Color color{};
  float font_size = 14;
  float letter_spacing = 0;
  std::uint16_t weight = 400;
  std::uint8_t decoration = DECORATION_NONE;
  std::uint8_t align = ALIGN_MIDDLE;
  std::optional<TextRunShadow> shadow{};
};

// One glyph quad for the text pipeline, logical pixels before the batcher's transform and
// opacity.
struct GlyphSprite {
  Rect rect{};
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Color color{};          // the text's or the shadow's, as the command holds it
  bool is_color = false;  // drawn as it is rather than tinted
  bool operator==(const GlyphSprite&) const = default;
};

// A plain rect for the rect pipeline; the colour is as given (the batcher applies opacity).
struct TextRect {
  Rect rect{};
  Color color{};
  float radius = 0;  // all four corners
  bool operator==(const TextRect&) const = default;
};

// The text's glyph sprites (a shadow's before the text's, both for one batch of the text
// kind under the command's clip), and its underline or line-through for the rect kind.
struct TextGeometry {
  std::vector<GlyphSprite> sprites{};
  std::optional<TextRect> decoration{};
};

// Everything text batching needs from the batcher's state for one command.
struct TextBatchContext {
  FontAtlas& atlas;
  GlyphRunCache& runs;
  std::uint64_t frame = 0;  // the build's frame number after its increment
  float scale_factor = 1;
};

// Lays the run out through the cache and places it in its box by its ink and alignment.
// Sprites are appended to `out.sprites`, so its storage is reused across commands.
void batch_text(const TextRun& run, const TextBatchContext& context, TextGeometry& out);
// Marks the run used in this frame, as batching it would, so that the cache keeps it; one not
// laid out yet stays so.
void keep_run(const TextRun& run, const TextBatchContext& context);

// A line of text that a caret or a selection is drawn over, in logical pixels.
struct TextLine {
  std::string_view text;
  std::optional<std::string_view> family{};
  float x = 0, y = 0, height = 0;
  float font_size = 14;
  Color color{};  // the caret's or the selection's
};

// Byte offsets are clamped to the text and to the start of the character they fall in.
// The caret sits after the characters before `offset`, 1.5 pixels wide, measured with the face
// the text is drawn with (bold from weight 700 on).
TextRect caret_rect(const TextLine& line, size_t offset, std::uint32_t weight, FontAtlas& atlas,
                    float scale_factor);
// A one-line selection between two byte offsets, at least 1 pixel wide, measured as the caret is.
TextRect selection_rect(const TextLine& line, size_t start, size_t end, FontAtlas& atlas, float scale_factor,
                        std::uint32_t weight = 400);

}  // namespace qelt2::text
