#pragma once

// The property grid's small HSV colour editor: a saturation/brightness square and a hue strip
// in a panel below the edited row.

#include "qelt2/core/geometry.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/pickers/hsv.h"

namespace qelt2::widgets::property_grid {

struct ColorEditorGeometry {
  Rect popup;
  Rect square;
  Rect strip;
};

// The editor whose panel's top-left corner is `origin`.
ColorEditorGeometry color_editor_at(Point origin);

// The hue the strip gives at y, and the saturation and brightness the square gives at p.
float hue_at(const ColorEditorGeometry& g, float y);
pickers::Hsv shade_at(const ColorEditorGeometry& g, Point p, float hue);

struct ColorEditorLook {
  Color background;
  Color border;
};

void paint_color_editor(render::display_list::DisplayList& list, const ColorEditorGeometry& g,
                        const pickers::Hsv& hsv, const ColorEditorLook& look);

}  // namespace qelt2::widgets::property_grid
