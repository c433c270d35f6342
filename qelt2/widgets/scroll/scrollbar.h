#pragma once

// What the scroll containers share: their axis and bar settings, the thumb geometry, the fading
// of the overlay bars and the drawing of one bar.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/layout/geometry.h"

namespace qelt2::render::display_list {
class DisplayList;
}

namespace qelt2::widget {
class EventCtx;
}

namespace qelt2::widgets::scroll {

using widget::tree::layout::Rect;

enum class ScrollDirection : std::uint8_t { Vertical = 0, Horizontal = 1, Both = 2 };
enum class ScrollbarVisibility : std::uint8_t { Auto = 0, Always = 1, Never = 2 };

inline bool scrolls_y(ScrollDirection d) { return d != ScrollDirection::Horizontal; }
inline bool scrolls_x(ScrollDirection d) { return d != ScrollDirection::Vertical; }

inline float seconds_of(std::chrono::nanoseconds dt) { return static_cast<float>(dt.count()) * 1e-9f; }

inline float max_scroll(float content, float view) { return content - view > 0 ? content - view : 0.0f; }
float clamp_scroll(float offset, float max);

// Where a scroll key takes the vertical offset within 0..max (a page is `page` high); none for
// other keys.
std::optional<float> key_target(widget::KeyCode key, float scroll, float page, float max);

// A wheel step of a container that scrolls `direction` inside `bounds`: each offset moves at
// once (a step towards an end it already sits at is dropped) and each velocity takes the step
// in. None when the wheel is not for the container; else whether anything moved.
struct Offsets {
  float& x;
  float& y;
  float& velocity_x;
  float& velocity_y;
};
std::optional<bool> wheel_step(const widget::InputEvent::MouseWheel& wheel, const Rect& bounds,
                               ScrollDirection direction, float max_x, float max_y, Offsets offsets);

// The offset that brings the vertical extent of `rect` (content coordinates) into a view of
// `view` px with 20 px to spare; none when it is in view already.
std::optional<float> into_view_target(const Rect& rect, float scroll, float view, float max);

// The padding sides the style sets (left, top, right, bottom) replace the kept ones.
void read_padding(const std::optional<float> (&sides)[4], std::array<float, 4>& padding);

// The thumb's length along a view of `view` over `content`: at least 20 px (or the whole view
// when that is shorter), 0 when either is empty.
float thumb_length(float view, float content);
// How far the thumb sits from the track's start.
float thumb_travel(float view, float length, float scroll, float max);
// The offset for a thumb held `grab` px from its start and dragged to `pointer` along a track
// starting at `start`; none when the thumb fills the track.
std::optional<float> dragged_scroll(float pointer, float start, float view, float length, float grab, float max);

// How many seconds idle bars stay shown before they fade.
inline constexpr float BAR_HOLD = 1.0f;

// The bars' opacity under Auto: woken to 1 by activity, held while the pointer holds them,
// kept for `hold` seconds after the last activity, then faded over a third of a second.
struct BarFade {
  float opacity = 0;
  float idle = 0;

  void wake() {
    opacity = 1;
    idle = 0;
  }
  // True when this step lowered the opacity.
  bool advance(float dt, bool held, float hold);
};

// The opacity the bars are drawn with: none under Never or when an Auto bar has faded out; 1
// for a bar that does not fade.
std::optional<float> bar_alpha(ScrollbarVisibility visibility, float opacity, bool fades);

Color with_alpha(Color c, float alpha);

// How a press takes the bar: on the thumb only, whose centre then follows the pointer (the
// scroll containers); anywhere on the track, the thumb keeping the point it was taken by and a
// press beside it first centring it under the pointer (the table and the list); or the thumb as
// on the track, while a press beside it moves the view to the pressed share of the track and
// does not drag (the multi-line editor).
enum class BarPress : std::uint8_t { Thumb, Track, Jump };

// What the hovered look of the thumb follows: the pointer over the thumb, or anywhere in the
// bar's zone.
enum class BarHover : std::uint8_t { Thumb, Zone };

// What the bars see of their container at one moment: the window rectangle the content shows
// in, the content's size and offset, where the pointer wakes the bars, and the settings.
struct BarFrame {
  Rect view;
  Rect zone;
  float content_width = 0;
  float content_height = 0;
  float scroll_x = 0;
  float scroll_y = 0;
  float width = 8;
  ScrollDirection direction = ScrollDirection::Vertical;
  ScrollbarVisibility visibility = ScrollbarVisibility::Auto;
  BarPress press = BarPress::Thumb;
  BarHover hover = BarHover::Thumb;
  // How far before the track the pointer already is on the bar.
  float zone_margin = 20;
  // Auto bars fade out when idle; a bar that does not fade shows whenever the content overflows.
  bool fades = true;

  float max_x() const { return max_scroll(content_width, view.width); }
  float max_y() const { return max_scroll(content_height, view.height); }
  // A bar exists while its axis scrolls, bars are not off and the content overflows.
  bool has_vertical() const;
  bool has_horizontal() const;
  Rect vertical_track() const { return {view.x + view.width - width, view.y, width, view.height}; }
  Rect horizontal_track() const { return {view.x, view.y + view.height - width, view.width, width}; }
  Rect vertical_thumb() const;
  Rect horizontal_thumb() const;
  // The pointer is on the bar: inside the zone and within the margin before the track.
  bool in_vertical_zone(Point p) const;
  bool in_horizontal_zone(Point p) const;
};

// The bar of a collection that scrolls only through it: shown whenever its content overflows,
// hovered and taken anywhere on its track (the table and the list).
BarFrame track_bar(const Rect& view, float content_height, float scroll_y);

// How a bar is drawn: its thumb idle, hovered and dragged, its track while the bar is hovered
// or dragged (none when transparent) and the corner radius. The bars' opacity scales each alpha.
struct BarLook {
  Color thumb;
  Color thumb_hovered;
  Color thumb_dragging;
  Color track;
  float radius = 4;
};

// The scroll containers' look: the thumb in `thumb` at 0.7, darkened to 0.7 while hovered and to
// half while dragged (both opaque), the track as given, radius half the bar.
BarLook container_look(Color thumb, Color track, float width);
// The scroll view's and page's: thumb the style's "color", else #9CA3AF; track its
// "border-color", else #808080, at 0.3.
BarLook container_look(std::optional<Color> color, std::optional<Color> border_color, float width);

// The pointer side of a container's overlay bars: hovering, dragging a thumb, and painting.
class Scrollbars {
 public:
  // The three pointer events the bars take (moves, left presses and releases), with `drag_dirty`
  // raised while a thumb is dragged; none for other events.
  std::optional<bool> handle_pointer(const BarFrame& frame, const widget::InputEvent& event, float& scroll_x,
                                     float& scroll_y, widget::EventCtx& ctx, std::uint32_t drag_dirty = 0);
  // The same for a bar that scrolls only vertically; false for the events it does not take.
  bool handle_vertical(const BarFrame& frame, const widget::InputEvent& event, float& scroll_y,
                       widget::EventCtx& ctx);
  void paint(render::display_list::DisplayList& list, const BarFrame& frame, const BarLook& look) const;

  // Shows the bars at full opacity; the context form also asks for a repaint.
  void wake() { fade_.wake(); }
  void wake(widget::EventCtx& ctx);
  bool dragging() const { return dragging_vertical_ || dragging_horizontal_; }
  bool held() const { return dragging() || hover_zone_; }
  bool hover_thumb() const { return hover_vertical_thumb_ || hover_horizontal_thumb_; }
  // True when the bars faded in this step; `hold` seconds pass before fading starts.
  bool advance(const BarFrame& frame, float dt, float hold);
  bool fading(const BarFrame& frame) const {
    return frame.fades && frame.visibility == ScrollbarVisibility::Auto && !hover_zone_ && fade_.opacity > 0;
  }
  float opacity() const { return fade_.opacity; }

 private:
  // Follows the pointer; while a thumb is dragged, `scroll_x` / `scroll_y` follow it. The
  // answer is 2 while dragging, 1 when the hover state changed, else 0.
  int on_move(const BarFrame& frame, Point p, float& scroll_x, float& scroll_y, widget::EventCtx& ctx);
  // A left press that takes a thumb (or, under `BarPress::Track`, the track) starts dragging it;
  // under `BarPress::Jump` a press on the track beside the thumb only moves the view.
  bool on_press(const BarFrame& frame, Point p, float& scroll_x, float& scroll_y, widget::EventCtx& ctx);
  // A left release ends a drag; false when none ran.
  bool on_release(widget::EventCtx& ctx);
  void drag_to(const BarFrame& frame, Point p, float& scroll_x, float& scroll_y) const;
  void jump_to(const BarFrame& frame, Point p, float& scroll_x, float& scroll_y) const;

  BarFade fade_;
  // How far from the dragged thumb's start the pointer holds it.
  float grab_ = 0;
  bool dragging_vertical_ = false;
  bool dragging_horizontal_ = false;
  bool hover_vertical_thumb_ = false;
  bool hover_horizontal_thumb_ = false;
  bool hover_zone_ = false;
};

}  // namespace qelt2::widgets::scroll
