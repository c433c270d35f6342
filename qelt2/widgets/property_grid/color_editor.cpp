/*
 * Lays out, reads and paints the HSV colour editor. color_editor_at derives all the rectangles
 * from one corner, and hue_at, shade_at and the painting work from those same rectangles, so a
 * point maps to the shade drawn around it. Nothing is stored here: the caller holds the current
 * colour.
 */
#include "qelt2/widgets/property_grid/color_editor.h"

#include <cmath>

#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/pickers/picker_color.h"

namespace qelt2::widgets::property_grid {
namespace {

namespace dl = render::display_list;

constexpr float kSquare = 140;
constexpr int kCells = 14;
constexpr int kHueSegments = 12;
constexpr Color kWhite{1, 1, 1, 1};

// Clamps to 0..1. A NaN becomes 0, as fmax returns its other argument.
float unit(float v) { return std::fmin(std::fmax(v, 0.0f), 1.0f); }

Color shade(const pickers::Hsv& hsv) { return pickers::to_linear(pickers::hsv_to_rgb(hsv)); }

void outline(dl::DisplayList& list, const Rect& r, float radius, const Color& color, float width) {
  paint_box(list, r, {.fill = Color{}, .radii = dl::CornerRadii::all(radius), .border = dl::Border{color, width}});
}

}  // namespace

// The strip starts 8 px after the square and ends 12 px before the panel's right edge: 12 + 140 +
// 8 + 16 + 12 = 188.
ColorEditorGeometry color_editor_at(Point origin) {
  const Rect square{origin.x + 12, origin.y + 12, kSquare, kSquare};
  return {{origin.x, origin.y, 188, 164}, square, {square.x + 148, square.y, 16, kSquare}};
}

// Uses the square's top and height, which the strip shares. Halfway, 70 px down, is 180; beyond
// either end it stays at 0 or 360.
float hue_at(const ColorEditorGeometry& g, float y) { return unit((y - g.square.y) / kSquare) * 360; }

// Brightness falls downwards: 1 at the top edge, 0 at the bottom.
pickers::Hsv shade_at(const ColorEditorGeometry& g, Point p, float hue) {
  return {hue, unit((p.x - g.square.x) / kSquare), 1 - unit((p.y - g.square.y) / kSquare)};
}

void paint_color_editor(dl::DisplayList& list, const ColorEditorGeometry& g, const pickers::Hsv& hsv,
                        const ColorEditorLook& look) {
  paint_box(list, g.popup,
            {.fill = look.background,
             .radii = dl::CornerRadii::all(8),
             .border = dl::Border{look.border, 1},
             .shadow = DropShadow{.color = {0, 0, 0, 0.15f}, .dy = 4, .blur = 12}});

  outline(list, g.square, 4, look.border, 1);
  const float cell = kSquare / kCells;
  for (int r = 0; r < kCells; ++r) {
    for (int c = 0; c < kCells; ++c) {
      const float fc = static_cast<float>(c);
      const float fr = static_cast<float>(r);
      // Cells overlap by half a pixel so that no seam shows between them.
      const Rect at{g.square.x + cell * fc, g.square.y + cell * fr, cell + 0.5f, cell + 0.5f};
      // Takes the shade at the cell's centre: the top-left one has saturation 0.5 / 14 = 0.036 and
      // brightness 0.964.
      list.push_rounded_rect(at, shade({hsv.hue, (fc + 0.5f) / kCells, 1 - (fr + 0.5f) / kCells}),
                             dl::CornerRadii::all(0));
    }
  }
  const Rect marker{g.square.x + hsv.saturation * kSquare - 5, g.square.y + (1 - hsv.value) * kSquare - 5, 10, 10};
  outline(list, marker, 5, kWhite, 2);
  // The dark ring keeps the white one visible on pale shades.
  outline(list, marker, 5, Color{0, 0, 0, 0.3f}, 1);

  outline(list, g.strip, 4, look.border, 1);
  const float segment = kSquare / kHueSegments;
  for (int k = 0; k < kHueSegments; ++k) {
    const Rect at{g.strip.x, g.square.y + static_cast<float>(k) * segment, g.strip.width, segment + 0.5f};
    list.push_rounded_rect(at, shade({30.0f * static_cast<float>(k), 1, 1}), dl::CornerRadii::all(0));
  }
  // Centred on the hue: 240 lies 93.3 px down.
  outline(list, {g.strip.x - 1, g.square.y + hsv.hue / 360 * kSquare - 2, 18, 4}, 2, kWhite, 2);
}

}  // namespace qelt2::widgets::property_grid
