/*
 * Holds the scrolling arithmetic and the behaviour of overlay scrollbars. Free functions turn
 * keys, wheel steps and rects into offsets, and convert between an offset and the place of a
 * thumb. BarFrame describes the view for one call and answers where the bars and their thumbs lie,
 * while Scrollbars keeps what must last between calls: the drag, the hover flags and the fade.
 * Pointer events pass through handle_pointer(), which writes offsets through references and marks
 * what needs repainting; advance() ages the fade, and paint() reads the result.
 */
#include "qelt2/widgets/scroll/scrollbar.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/element.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widgets/scroll/inertia.h"

namespace qelt2::widgets::scroll {
namespace {

constexpr float kMinThumb = 20;
// Opacity lost per second: a frame of 1/60 s takes off 0.05, so a full fade lasts 20 frames.
constexpr float kFadePerSecond = 3;

// Bars are drawn when they exist or are always shown; the thumb only over overflowing content.
bool bar_shown(const BarFrame& f, bool axis, float content, float view) {
  return axis && (f.visibility == ScrollbarVisibility::Always || content > view);
}

// The track goes first so that the thumb lies on top. An empty thumb rect, as given when the
// content fits, draws nothing.
void paint_bar(render::display_list::DisplayList& list, float radius, const Rect& track, Color track_color,
               const Rect& thumb, Color thumb_fill) {
  const auto radii = render::display_list::CornerRadii::all(radius);
  if (track_color.a > 0) list.push_rounded_rect(track, track_color, radii);
  if (thumb.height > 0 && thumb.width > 0) list.push_rounded_rect(thumb, thumb_fill, radii);
}

}  // namespace

// An empty result means the key does not scroll. A page is the whole view, with no overlap: from
// 40 in a 300 px view, PageDown gives 340.
std::optional<float> key_target(widget::KeyCode key, float scroll, float page, float max) {
  constexpr float kLine = 40;
  switch (key) {
    case widget::KeyCode::Home:
      return 0.0f;
    case widget::KeyCode::End:
      return max;
    case widget::KeyCode::PageUp:
      return std::fmax(scroll - page, 0.0f);
    case widget::KeyCode::PageDown:
      return std::fmin(scroll + page, max);
    case widget::KeyCode::Up:
      return std::fmax(scroll - kLine, 0.0f);
    case widget::KeyCode::Down:
      return std::fmin(scroll + kLine, max);
    default:
      return std::nullopt;
  }
}

// Empty when the pointer is outside or no axis can scroll, false when the step changes nothing,
// true when the view moved. The members of o refer to the caller's own fields, so assigning to
// them moves the view even though o is passed by value.
std::optional<bool> wheel_step(const widget::InputEvent::MouseWheel& wheel, const Rect& bounds,
                               ScrollDirection direction, float max_x, float max_y, Offsets o) {
  if (!contains(bounds, wheel.position)) return std::nullopt;
  const bool can_x = scrolls_x(direction) && max_x > 0;
  const bool can_y = scrolls_y(direction) && max_y > 0;
  if (!can_x && !can_y) return std::nullopt;
  const auto step = [](bool can, float delta, float offset, float max) {
    // The wheel's sign is opposite to the offset's. A step that pushes further against an end
    // becomes 0, so it adds no speed either.
    const float d = can ? -delta : 0.0f;
    return (d < 0 && offset <= 0) || (d > 0 && offset >= max) ? 0.0f : d;
  };
  const float dx = step(can_x, wheel.delta_x, o.x, max_x);
  const float dy = step(can_y, wheel.delta, o.y, max_y);
  const float old_x = o.x;
  const float old_y = o.y;
  o.x = clamp_scroll(o.x + dx, max_x);
  o.y = clamp_scroll(o.y + dy, max_y);
  constexpr float kMoved = 0.001f;
  if (std::fabs(o.x - old_x) < kMoved && std::fabs(o.y - old_y) < kMoved) return false;
  // The velocity takes the whole step, not the clamped distance: from 690 of 700, a step of 30
  // moves the view by 10 but feeds in 30.
  o.velocity_x = blend_velocity(dx, o.velocity_x);
  o.velocity_y = blend_velocity(dy, o.velocity_y);
  return true;
}

// The bottom edge is tested first and so decides when both edges are cut off. A rect at 500 with
// height 50, seen from scroll 0 in a 300 px view, needs 570 at the bottom and gives 270. Empty
// means the rect and its margin already show.
std::optional<float> into_view_target(const Rect& rect, float scroll, float view, float max) {
  constexpr float kMargin = 20;
  float target;
  if (rect.y + rect.height + kMargin > scroll + view) {
    target = rect.y + rect.height + kMargin - view;
  } else if (scroll > rect.y - kMargin) {
    target = rect.y - kMargin;
  } else {
    return std::nullopt;
  }
  return std::fmin(max, std::fmax(target, 0.0f));
}

// Sides that are not set keep the value already in padding, so the caller puts the defaults there
// first.
void read_padding(const std::optional<float> (&sides)[4], std::array<float, 4>& padding) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (sides[i]) padding[i] = *sides[i];
  }
}

// A negative max counts as 0, so content smaller than the view pins the offset to 0. fmin and fmax
// prefer the number over a NaN, so a NaN offset also ends up at 0.
float clamp_scroll(float offset, float max) { return std::fmin(std::fmax(offset, 0.0f), std::fmax(max, 0.0f)); }

float thumb_length(float view, float content) {
  // Written as negated comparisons so that NaN is turned away along with zero and negative sizes.
  if (!(view > 0) || !(content > 0)) return 0;
  // The proportional length is raised to the minimum and then capped at the view: 300 px over 200
  // px of content would give 450 and yields 300.
  return std::fmin(view, std::fmax(std::fmin(view, kMinThumb), view * view / content));
}

// Distance from the start of the track to the thumb. A 90 px thumb in a 300 px view has 210 px of
// travel, so an offset of 40 out of 700 puts it at 12. With no range it rests at 0.
float thumb_travel(float view, float length, float scroll, float max) {
  const float fraction = max > 0 ? std::fmin(max, std::fmax(scroll, 0.0f)) / max : 0.0f;
  return (view - length) * fraction;
}

// The inverse of thumb_travel(). With a 90 px thumb in a 300 px view held at its middle, a pointer
// 150 px down gives (150 - 45) / 210 = 0.5, so 350 of 700. A thumb that fills the track has no
// travel to divide by and gives no offset.
std::optional<float> dragged_scroll(float pointer, float start, float view, float length, float grab, float max) {
  if (!(view > length)) return std::nullopt;
  const float ratio = std::fmin(std::fmax((pointer - start - grab) / (view - length), 0.0f), 1.0f);
  return clamp_scroll(ratio * max, max);
}

// True only when the opacity changed, which is when a repaint is due. Bars that are already hidden
// return at once, and holding them restarts the idle time without raising the opacity.
bool BarFade::advance(float dt, bool held, float hold) {
  if (!(opacity > 0)) return false;
  if (held) {
    idle = 0;
    return false;
  }
  idle += dt;
  if (idle <= hold) return false;
  opacity = std::fmax(opacity - kFadePerSecond * dt, 0.0f);
  return true;
}

// Empty means nothing is to be drawn. Whether the content overflows is not considered here;
// paint() tests that for each axis.
std::optional<float> bar_alpha(ScrollbarVisibility visibility, float opacity, bool fades) {
  switch (visibility) {
    case ScrollbarVisibility::Never:
      return std::nullopt;
    case ScrollbarVisibility::Always:
      return 1.0f;
    case ScrollbarVisibility::Auto:
      break;
  }
  if (!fades) return 1.0f;
  if (!(opacity > 0)) return std::nullopt;
  return opacity;
}

Color with_alpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

BarLook container_look(Color thumb, Color track, float width) {
  const auto darker = [&](float k) { return Color{thumb.r * k, thumb.g * k, thumb.b * k, 1}; };
  return {.thumb = with_alpha(thumb, 0.7f),
          .thumb_hovered = darker(0.7f),
          .thumb_dragging = darker(0.5f),
          .track = track,
          .radius = width / 2};
}

// The track is thinned to 0.3 even when the border colour is given by the caller.
BarLook container_look(std::optional<Color> color, std::optional<Color> border_color, float width) {
  return container_look(color.value_or(Color::from_hex("#9CA3AF")),
                        with_alpha(border_color.value_or(Color::from_hex("#808080")), 0.3f), width);
}

// Turning fades off makes bar_alpha() skip the idle opacity and keeps Scrollbars::advance() from
// ageing it.
BarFrame track_bar(const Rect& view, float content_height, float scroll_y) {
  return {.view = view,
          .zone = view,
          .content_height = content_height,
          .scroll_y = scroll_y,
          .press = BarPress::Track,
          .hover = BarHover::Zone,
          .zone_margin = 0,
          .fades = false};
}

bool BarFrame::has_vertical() const {
  // Overflow is required even for bars that are always visible: those may paint a bare track, but
  // there is no thumb to grab.
  return scrolls_y(direction) && visibility != ScrollbarVisibility::Never && content_height > view.height;
}

bool BarFrame::has_horizontal() const {
  return scrolls_x(direction) && visibility != ScrollbarVisibility::Never && content_width > view.width;
}

Rect BarFrame::vertical_thumb() const {
  const float length = thumb_length(view.height, content_height);
  if (length <= 0) return {};
  return {view.x + view.width - width, view.y + thumb_travel(view.height, length, scroll_y, max_y()), width, length};
}

bool BarFrame::in_vertical_zone(Point p) const {
  // Only the near side needs its own test, as the zone rect bounds the rest. In a view 400 px wide
  // at x 0, an 8 px bar with a 4 px margin reacts from x 388.
  return contains(zone, p) && p.x >= view.x + view.width - width - zone_margin;
}

bool BarFrame::in_horizontal_zone(Point p) const {
  return contains(zone, p) && p.y >= view.y + view.height - width - zone_margin;
}

Rect BarFrame::horizontal_thumb() const {
  const float length = thumb_length(view.width, content_width);
  if (length <= 0) return {};
  return {view.x + thumb_travel(view.width, length, scroll_x, max_x()), view.y + view.height - width, length, width};
}

void Scrollbars::wake(widget::EventCtx& ctx) {
  fade_.wake();
  ctx.dirty |= widget::DIRTY_PAINT;
}

// Moves just the axis being dragged. When the thumb has no travel the offset is left as it was.
void Scrollbars::drag_to(const BarFrame& f, Point p, float& scroll_x, float& scroll_y) const {
  if (dragging_vertical_) {
    const float length = thumb_length(f.view.height, f.content_height);
    if (const auto to = dragged_scroll(p.y, f.view.y, f.view.height, length, grab_, f.max_y())) scroll_y = *to;
  } else if (dragging_horizontal_) {
    const float length = thumb_length(f.view.width, f.content_width);
    if (const auto to = dragged_scroll(p.x, f.view.x, f.view.width, length, grab_, f.max_x())) scroll_x = *to;
  }
}

// Returns 2 while a thumb is dragged, 1 when some hover flag changed and 0 when nothing did. A
// drag returns early, so the hover flags keep their values until the first move after it.
int Scrollbars::on_move(const BarFrame& f, Point p, float& scroll_x, float& scroll_y, widget::EventCtx& ctx) {
  drag_to(f, p, scroll_x, scroll_y);
  if (dragging()) {
    wake(ctx);
    return 2;
  }
  const bool shown = f.visibility != ScrollbarVisibility::Never;
  const bool auto_bars = f.visibility == ScrollbarVisibility::Auto;
  // Bars that are always visible react to hover without overflow too, unlike has_vertical() and
  // has_horizontal().
  const bool vertical =
      shown && scrolls_y(f.direction) && (!auto_bars || f.content_height > f.view.height) && f.in_vertical_zone(p);
  const bool horizontal =
      shown && scrolls_x(f.direction) && (!auto_bars || f.content_width > f.view.width) && f.in_horizontal_zone(p);
  int result = 0;
  if ((vertical || horizontal) != hover_zone_) {
    hover_zone_ = !hover_zone_;
    // Entering the zone brings back bars that are fading or already hidden; bars at full opacity
    // need no wake.
    if (hover_zone_ && fade_.opacity < 1) fade_.wake();
    ctx.dirty |= widget::DIRTY_PAINT;
    result = 1;
  }
  // Repaints only when the pointer crosses the thumb's edge, not on each move inside it.
  const auto track_hover = [&](bool exists, const Rect& thumb, bool& flag) {
    if (!exists || contains(thumb, p) == flag) return;
    flag = !flag;
    ctx.dirty |= widget::DIRTY_PAINT;
    result = 1;
  };
  track_hover(f.has_vertical(), f.vertical_thumb(), hover_vertical_thumb_);
  track_hover(f.has_horizontal(), f.horizontal_thumb(), hover_horizontal_thumb_);
  return result;
}

// Maps the whole track onto the range, ignoring the thumb's length: halfway down a 300 px track
// gives 350 of 700. The axis is read from the drag flags, so one has to be set beforehand.
void Scrollbars::jump_to(const BarFrame& f, Point p, float& scroll_x, float& scroll_y) const {
  const auto share = [](float pointer, float start, float length) {
    return length > 0 ? std::fmin(std::fmax((pointer - start) / length, 0.0f), 1.0f) : 0.0f;
  };
  if (dragging_vertical_) {
    scroll_y = share(p.y, f.view.y, f.view.height) * f.max_y();
  } else {
    scroll_x = share(p.x, f.view.x, f.view.width) * f.max_x();
  }
}

bool Scrollbars::on_press(const BarFrame& f, Point p, float& scroll_x, float& scroll_y, widget::EventCtx& ctx) {
  const bool thumb_only = f.press == BarPress::Thumb;
  // Where along the thumb the press holds it (its middle when beside it), or none when the
  // press misses the bar.
  const auto grab = [&](bool exists, const Rect& thumb, bool in_zone, float along, float thumb_start,
                        float length) -> std::optional<float> {
    if (!exists) return std::nullopt;
    // When only the thumb takes presses, it is held by its middle wherever it was hit, so the
    // first move centres it on the pointer.
    if (thumb_only) return contains(thumb, p) ? std::optional(length / 2) : std::nullopt;
    if (!in_zone) return std::nullopt;
    // A press on the thumb keeps its distance from the thumb's start, so dragging begins without a
    // jump.
    return along >= thumb_start && along < thumb_start + length ? along - thumb_start : length / 2;
  };
  const Rect v = f.vertical_thumb();
  const Rect h = f.horizontal_thumb();
  bool on_thumb = false;
  // The vertical bar is asked first and wins in the corner where the two zones meet.
  if (const auto g = grab(f.has_vertical(), v, f.in_vertical_zone(p), p.y, v.y, v.height)) {
    dragging_vertical_ = true;
    grab_ = *g;
    on_thumb = p.y >= v.y && p.y < v.y + v.height;
  } else if (const auto g = grab(f.has_horizontal(), h, f.in_horizontal_zone(p), p.x, h.x, h.width)) {
    dragging_horizontal_ = true;
    grab_ = *g;
    on_thumb = p.x >= h.x && p.x < h.x + h.width;
  } else {
    return false;
  }
  if (!on_thumb && f.press == BarPress::Jump) {
    jump_to(f, p, scroll_x, scroll_y);
    // The flags served only to tell jump_to() the axis. Cleared after the call, they leave no drag
    // behind.
    dragging_vertical_ = dragging_horizontal_ = false;
  } else if (!on_thumb) {
    // The thumb is centred on the pointer at once and the drag goes on from there.
    drag_to(f, p, scroll_x, scroll_y);
  }
  if (!on_thumb) fade_.wake();
  ctx.dirty |= widget::DIRTY_PAINT;
  return true;
}

bool Scrollbars::on_release(widget::EventCtx& ctx) {
  // A release that ends no drag is reported as unhandled.
  if (!dragging()) return false;
  dragging_vertical_ = dragging_horizontal_ = false;
  ctx.dirty |= widget::DIRTY_PAINT;
  return true;
}

// Empty for events other than mouse moves, presses and releases, so that the caller can try its
// own handling. The extra dirty bits are added only when a move drags a thumb, not for hover or a
// press.
std::optional<bool> Scrollbars::handle_pointer(const BarFrame& frame, const widget::InputEvent& event,
                                               float& scroll_x, float& scroll_y, widget::EventCtx& ctx,
                                               std::uint32_t drag_dirty) {
  using widget::InputEvent;
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    const int result = on_move(frame, move->position, scroll_x, scroll_y, ctx);
    if (result == 2) ctx.dirty |= drag_dirty;
    return result != 0;
  }
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    return down->button.kind == widget::MouseButtonKind::Left &&
           on_press(frame, down->position, scroll_x, scroll_y, ctx);
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    return up->button.kind == widget::MouseButtonKind::Left && on_release(ctx);
  }
  return std::nullopt;
}

bool Scrollbars::handle_vertical(const BarFrame& frame, const widget::InputEvent& event, float& scroll_y,
                                 widget::EventCtx& ctx) {
  // Takes the horizontal offset that handle_pointer() asks for; its value is thrown away.
  float unused = 0;
  return handle_pointer(frame, event, unused, scroll_y, ctx).value_or(false);
}

bool Scrollbars::advance(const BarFrame& f, float dt, float hold) {
  // The order matters: bars that do not fade stop the chain before fade_ is touched.
  return f.fades && f.visibility == ScrollbarVisibility::Auto && fade_.advance(dt, held(), hold);
}

void Scrollbars::paint(render::display_list::DisplayList& list, const BarFrame& f, const BarLook& look) const {
  const std::optional<float> alpha = bar_alpha(f.visibility, fade_.opacity, f.fades);
  if (!alpha) return;
  // Multiplies, so a colour's own alpha survives the fade: a thumb of 0.7 at half opacity is drawn
  // at 0.35.
  const auto faded = [&](Color c) { return with_alpha(c, c.a * *alpha); };
  const auto thumb = [&](bool dragging, bool hovered_thumb) {
    // Depending on the frame, the thumb lights up for the whole bar zone or only when the pointer
    // is on the thumb itself.
    const bool hovered = f.hover == BarHover::Zone ? hover_zone_ : hovered_thumb;
    return faded(dragging ? look.thumb_dragging : hovered ? look.thumb_hovered : look.thumb);
  };
  const Color track = hover_zone_ || dragging() ? faded(look.track) : Color{};
  const Rect& v = f.view;
  if (bar_shown(f, scrolls_y(f.direction), f.content_height, v.height)) {
    // An always visible bar over content that fits gets an empty rect, which leaves out its thumb.
    const Rect rect = f.content_height > v.height ? f.vertical_thumb() : Rect{};
    paint_bar(list, look.radius, f.vertical_track(), track, rect, thumb(dragging_vertical_, hover_vertical_thumb_));
  }
  if (bar_shown(f, scrolls_x(f.direction), f.content_width, v.width)) {
    const Rect rect = f.content_width > v.width ? f.horizontal_thumb() : Rect{};
    paint_bar(list, look.radius, f.horizontal_track(), track, rect,
              thumb(dragging_horizontal_, hover_horizontal_thumb_));
  }
}

}  // namespace qelt2::widgets::scroll
