/*
 * Converts both ways between a scroll offset and a thumb position, using the same free travel:
 * track height minus thumb height.
 */
#include "qelt2/widgets/table/scrollbar_geometry.h"

#include <cmath>

namespace qelt2::widgets::table {
namespace {

constexpr float kMinThumb = 20;

}  // namespace

std::optional<ScrollbarGeometry> scrollbar_geometry(const Rect& body, float content_height, float scroll) {
  const float view = body.height;
  // The negated comparison also gives no scrollbar when a height is NaN.
  if (!(view < content_height)) return std::nullopt;
  // A 400 px view of 40000 px content would get a 4 px thumb, so it is raised to 20.
  const float length = std::fmax(view * view / content_height, kMinThumb);
  const float max_scroll = std::fmax(content_height - view, 0.0f);
  const float top = max_scroll > 0 ? body.y + (view - length) * scroll / max_scroll : body.y;
  const float x = body.x + body.width - SCROLLBAR_WIDTH;
  return ScrollbarGeometry{.track = {x, body.y, SCROLLBAR_WIDTH, view},
                           .thumb = {x, top, SCROLLBAR_WIDTH, length},
                           .max_scroll = max_scroll};
}

float ScrollbarGeometry::scroll_for(float py, float grab) const {
  const float travel = track.height - thumb.height;
  // With a 400 px track and a 20 px thumb, a thumb top 190 px down is half of the 380 px travel,
  // so half of max_scroll.
  const float target = (py - track.y - grab) / travel * max_scroll;
  return std::fmin(max_scroll, std::fmax(0.0f, target));
}

}  // namespace qelt2::widgets::table
