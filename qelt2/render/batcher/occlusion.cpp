/*
 * Finds the commands of a list that need not be drawn, in three passes over per-command entries. A
 * forward pass follows the paint state and notes where each drawable command can paint, where it
 * is surely opaque, and its place in the drawing order. A backward pass then tests each drawable
 * entry against the covers collected from later ones. Last, the first command still visible may be
 * turned into the clear colour. Estimates lean one way: bounds may come out too large and covers
 * too small, which costs drawing but hides nothing visible.
 */
#include "qelt2/render/batcher/occlusion.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "qelt2/render/batcher/quad_geometry.h"

namespace qelt2::render::batcher {

namespace {

using display_list::ClipRect;
using display_list::DrawCommand;
using display_list::Point;
using display_list::Rect;

// Covers kept while scanning: the largest ones, enough for the boxes a page stacks.
constexpr std::size_t MAX_COVERS = 8;

using Box = Occlusion::Box;

// True for scaling and translation only; a quarter turn has non-zero b and c and counts as not
// aligned, though its edges would be.
bool axis_aligned(const display_list::Transform& t) { return t.b == 0 && t.c == 0; }

// The start value for with_point: the first point replaces all four edges, and with no points the
// box stays empty.
constexpr Box NOWHERE{INFINITY, INFINITY, -INFINITY, -INFINITY};

// Plain comparisons: a box with a NaN edge draws nothing, whatever it is taken for.
Box with_point(const Box& box, Point p) {
  return {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
}

Box grown_box(const Box& b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

// Rasterising follows the edges exactly only where they stay axis-aligned; there two opposite
// corners map to the same edges as all four.
Box mapped(const Rect& rect, const PaintState& paint) {
  const auto corners = display_list::corners_of(rect);
  if (axis_aligned(paint.transform())) return with_point(with_point(NOWHERE, paint.map(corners[0])), paint.map(corners[2]));
  Box box = NOWHERE;
  for (const Point& corner : corners) box = with_point(box, paint.map(corner));
  return grown_box(box, 1);
}

// An absent clip gives an infinite box, so that intersecting with it changes nothing.
Box clip_box(const ClipRect& clip) {
  if (!clip.present) return {-INFINITY, -INFINITY, INFINITY, INFINITY};
  const auto x = static_cast<float>(clip.x), y = static_cast<float>(clip.y);
  return {x, y, x + static_cast<float>(clip.width), y + static_cast<float>(clip.height)};
}

// Boxes that do not meet give inverted edges, which empty() reports: 0..10 with 20..30 gives x0 =
// 20, x1 = 10.
Box intersected(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool opaque(float alpha, float opacity) { return alpha * opacity == 1; }
bool clear(float alpha, float opacity) { return alpha * opacity == 0; }

// Side borders take the place of the plain border here. Their widths are not looked at, so visible
// side borders of width 0 still keep the box drawn.
bool border_clear(const DrawCommand::RoundedRect& c, float opacity) {
  if (c.side_borders) return clear(c.side_borders->color.a, opacity);
  return !c.border || c.border->width <= 0 || clear(c.border->color.a, opacity);
}

bool borderless(const DrawCommand::RoundedRect& c) { return !c.border || c.border->width <= 0; }

// A box paints each pixel of its rect opaque when square, with opaque fill and border, and
// when its clip has no rounded corners to fade.
bool covering(const DrawCommand::RoundedRect& c, const PaintState& paint) {
  return !c.side_borders && !c.radii.any_above(0) && !c.clip.radii.any_above(0) && axis_aligned(paint.transform()) &&
         opaque(c.fill.a, paint.opacity()) && (borderless(c) || opaque(c.border->color.a, paint.opacity()));
}

}  // namespace

// The order matters: find_covered reads the entries, and take_background needs the hidden flags to
// find the first visible command. The entries point at clips inside `commands`, which must stay in
// place during the scan.
void Occlusion::scan(std::span<const DrawCommand> commands, const PaintState& start, Point scene) {
  read(commands, start);
  find_covered();
  take_background(commands, scene);
}

void Occlusion::read(std::span<const DrawCommand> commands, const PaintState& start) {
  entries_.assign(commands.size(), Entry{});
  PaintState paint = start;
  std::uint32_t group = 0;
  std::uint32_t scope = 0;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // A command that only changes the paint state keeps its default entry, not drawable and in
    // scope 0.
    if (paint.apply(commands[i])) continue;
    Entry& entry = entries_[i];
    const float opacity = paint.opacity();
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, DrawCommand::BeginEffect> || std::is_same_v<T, DrawCommand::EndEffect>) {
            // Raised at both ends, so the commands before, inside and after an effect get scopes
            // 0, 1 and 2.
            ++scope;
            ++group;
          } else if constexpr (!display_list::Drawable<T>) {
            ++group;  // clips and barriers end a group
          } else {
            entry.drawable = true;
            if constexpr (std::is_same_v<T, DrawCommand::RoundedRect>) {
              entry.bounds = mapped(grown(c.rect, rounding_margin(c.radii)), paint);
              entry.invisible = clear(c.fill.a, opacity) && border_clear(c, opacity);
              if (covering(c, paint)) {
                // Uses the plain rect and the exact clip, without the margins that bounds get.
                entry.covers = intersected(mapped(c.rect, paint), clip_box(c.clip));
                entry.background = borderless(c);
              }
            } else if constexpr (std::is_same_v<T, DrawCommand::BoxShadow>) {
              // Raised before the entry is given its group, so an inset shadow is in a later group
              // than all commands before it.
              if (c.inset) ++group;
              entry.bounds = mapped(c.inset ? c.rect : shadow_spread(c.rect, c.blur, c.dx, c.dy), paint);
              entry.invisible = clear(c.color.a, opacity);
            } else if constexpr (std::is_same_v<T, DrawCommand::Glow>) {
              ++group;
              entry.bounds = mapped(shadow_spread(c.rect, c.blur, c.dx, c.dy), paint);
              entry.invisible = clear(c.color.a, opacity);
              entry.after_shapes = true;
            } else if constexpr (std::is_same_v<T, DrawCommand::Outline>) {
              entry.bounds = mapped(c.rect, paint);
              entry.invisible = clear(c.color.a, opacity);
            } else if constexpr (std::is_same_v<T, DrawCommand::GradientRect>) {
              entry.bounds = mapped(grown(c.rect, 1), paint);
            } else if constexpr (std::is_same_v<T, DrawCommand::Image>) {
              entry.bounds = mapped(c.rect, paint);
              entry.after_shapes = true;
            } else if constexpr (std::is_same_v<T, DrawCommand::Polygon>) {
              Box box = NOWHERE;
              for (const Vertex& v : c.vertices) box = with_point(box, paint.map({v.position[0], v.position[1]}));
              entry.bounds = grown_box(box, 1);
            } else if constexpr (std::is_same_v<T, DrawCommand::Polyline>) {
              Box local = NOWHERE;
              for (const Point& p : c.points) local = with_point(local, p);
              // Half the stroke on each side and 2 more, added before the transform so that it
              // scales with the line: a width of 3 reaches 3.5.
              const float reach = c.width * 0.5f + 2;
              entry.bounds = mapped(grown({local.x0, local.y0, local.x1 - local.x0, local.y1 - local.y0}, reach), paint);
              entry.after_shapes = true;
            } else if constexpr (std::is_same_v<T, DrawCommand::Text>) {
              // The bounds stay absent, which keeps covered() and the clip test below from hiding
              // a text.
              entry.after_shapes = true;
            }
            entry.clip = &c.clip;
            if (entry.bounds && c.clip.present && !entry.bounds->empty()) {
              // A pixel of room around the clip for a scissor rounded outwards.
              entry.bounds = intersected(*entry.bounds, grown_box(clip_box(c.clip), 1));
              // Under a clip 0..10 a box at 20..30 is cut to 20..11 and is invisible, while one at
              // 9..19 keeps 9..11.
              entry.invisible = entry.invisible || entry.bounds->empty();
            }
          }
        },
        commands[i].kind);
    entry.group = group;
    entry.scope = scope;
  }
}

void Occlusion::find_covered() {
  hidden_.assign(entries_.size(), false);
  covers_.clear();
  std::uint32_t scope = 0;
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const Entry& entry = entries_[i];
    if (!entry.drawable) continue;
    // Only drawable entries get here, so the default scope 0 of a state command cannot clear the
    // covers by mistake.
    if (entry.scope != scope) {
      covers_.clear();
      scope = entry.scope;
    }
    // Tested before its own cover is added: containment includes equal edges, so a square box
    // would otherwise hide itself.
    hidden_[i] = entry.invisible || covered(entry);
    // A hidden box may still add its cover, since whatever it contains also lies within the box
    // that hides it.
    if (entry.covers && !entry.covers->empty()) add_cover(entry);
  }
}

// A cover hides a command when it is drawn after it: in a later group, or in the same group
// and batch order, which puts the shapes of one clip in command order.
bool Occlusion::covered(const Entry& entry) const {
  // The inverted infinite box of a polygon without points would pass the containment test, so
  // empty bounds are turned away first.
  if (!entry.bounds || entry.bounds->empty()) return false;
  return std::any_of(covers_.begin(), covers_.end(), [&](const Cover& cover) {
    const bool later = cover.group > entry.group ||
                       (cover.group == entry.group && *cover.clip == *entry.clip && !entry.after_shapes);
    // One cover must contain the whole of the bounds: covers 0..20 and 20..50 side by side do not
    // hide 10..30.
    return later && cover.box.contains(*entry.bounds);
  });
}

// When the list is full, a new cover replaces the smallest only if it is larger. Dropping one
// merely leaves more drawn. The boxes must not be empty, as area() of a box inverted both ways is
// positive.
void Occlusion::add_cover(const Entry& entry) {
  const Cover cover{*entry.covers, entry.clip, entry.group};
  if (covers_.size() < MAX_COVERS) {
    covers_.push_back(cover);
    return;
  }
  const auto smallest = std::min_element(covers_.begin(), covers_.end(), [](const Cover& a, const Cover& b) {
    return a.box.area() < b.box.area();
  });
  if (smallest->box.area() < cover.box.area()) *smallest = cover;
}

void Occlusion::take_background(std::span<const DrawCommand> commands, Point scene) {
  background_.reset();
  // Written as a negation so that a NaN size is turned away along with 0.
  if (!(scene.x > 0 && scene.y > 0)) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.scope != 0) return;
    if (!entry.drawable || hidden_[i]) continue;
    // `background` is set only together with `covers`, so testing it first makes the dereference
    // valid.
    if (!entry.background || !entry.covers->contains(Box{0, 0, scene.x, scene.y})) return;
    const auto& box = std::get<DrawCommand::RoundedRect>(commands[i].kind);
    // Alpha is 1 because a covering box has a fill alpha times opacity of exactly 1.
    background_ = Color{box.fill.r, box.fill.g, box.fill.b, 1};
    // The clear paints this colour already, so the box itself is left out.
    hidden_[i] = true;
    return;
  }
}

}  // namespace qelt2::render::batcher
