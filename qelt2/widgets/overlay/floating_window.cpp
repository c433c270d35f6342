/*
 * Places, paints and drives a movable in-app window whose place lives in the page's position
 * signal and whose size is worked out on demand from the style, the user's drag and the measured
 * content. Measure notices an opening and centres the window when asked; set_content_size repeats
 * that once the content is known. Painting, hit testing and events share window_rect, so they
 * agree on where the window is. A press starts a resize or a move, on_move applies it and a
 * release ends it. Paint opens a clip, and for an open window a layer, that paint_overlay has to
 * close.
 */
#include "qelt2/widgets/overlay/floating_window.h"

#include <cmath>
#include <limits>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/popup/placement.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::overlay {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Reaches this far to both sides of the border: a resize can be grabbed 5 px outside the window
// and 5 px inside it.
constexpr float kOuterBand = 5;
// Longer than the band is deep, so that a diagonal resize is easy to hit: along each edge the last
// 14 px count as the corner.
constexpr float kCorner = 14;
// How much of the title bar a drag leaves inside the application window.
constexpr float kReachable = 48;
constexpr float kViewportMargin = 40;
constexpr float kCloseGlyphSize = 28;
constexpr const char* kCloseGlyph = "\xEE\x97\x8D";  // U+E5CD

// Infinity, which an unbounded constraint may hold, and NaN become 0, so that measure stores a
// finite size.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0; }
// A clamp that gives the lower limit when the limits cross.
float clamp_to(float v, float lo, float hi) { return std::fmax(lo, std::fmin(v, hi)); }
Color with_alpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

bool is_left(ResizeZone z) { return z == ResizeZone::Left || z == ResizeZone::TopLeft || z == ResizeZone::BottomLeft; }
bool is_right(ResizeZone z) {
  return z == ResizeZone::Right || z == ResizeZone::TopRight || z == ResizeZone::BottomRight;
}
bool is_top(ResizeZone z) { return z == ResizeZone::Top || z == ResizeZone::TopLeft || z == ResizeZone::TopRight; }
bool is_bottom(ResizeZone z) {
  return z == ResizeZone::Bottom || z == ResizeZone::BottomLeft || z == ResizeZone::BottomRight;
}

}  // namespace

std::unique_ptr<widget::Element> FloatingWindow::build() const {
  return std::make_unique<FloatingWindowElement>(*this);
}

std::optional<ResizeZone> resize_zone_at(const Rect& w, Point p) {
  const Rect band{w.x - kOuterBand, w.y - kOuterBand, w.width + 2 * kOuterBand, w.height + 2 * kOuterBand};
  // A window under 10 px wide or high has no inner part left; the fmax keeps its size from going
  // negative.
  const Rect inner{w.x + kOuterBand, w.y + kOuterBand, std::fmax(w.width - 2 * kOuterBand, 0.0f),
                   std::fmax(w.height - 2 * kOuterBand, 0.0f)};
  if (!contains(band, p) || contains(inner, p)) return std::nullopt;
  const bool near_left = p.x < w.x + kCorner;
  const bool near_right = p.x > w.x + w.width - kCorner;
  // The top is tried before the bottom and the left before the right, so on a window under 28 px,
  // where corners overlap, the top left wins. For a window at (100, 100) sized 300 by 200, (102,
  // 102) gives TopLeft and (120, 101) gives Top.
  if (p.y < w.y + kCorner) {
    return near_left ? ResizeZone::TopLeft : near_right ? ResizeZone::TopRight : ResizeZone::Top;
  }
  if (p.y > w.y + w.height - kCorner) {
    return near_left ? ResizeZone::BottomLeft : near_right ? ResizeZone::BottomRight : ResizeZone::Bottom;
  }
  if (near_left) return ResizeZone::Left;
  if (near_right) return ResizeZone::Right;
  const float top = std::abs(p.y - w.y);
  const float bottom = std::abs(w.y + w.height - p.y);
  const float left = std::abs(p.x - w.x);
  const float right = std::abs(w.x + w.width - p.x);
  const float nearest = std::fmin(std::fmin(top, bottom), std::fmin(left, right));
  if (top == nearest) return ResizeZone::Top;
  if (bottom == nearest) return ResizeZone::Bottom;
  return left == nearest ? ResizeZone::Left : ResizeZone::Right;
}

CursorIcon zone_cursor(ResizeZone zone) {
  // Indexed by the enum's value: the order here has to stay that of ResizeZone, and a new zone
  // needs an entry.
  constexpr CursorIcon cursors[] = {CursorIcon::NResize,  CursorIcon::SResize,  CursorIcon::WResize,
                                    CursorIcon::EResize,  CursorIcon::NwResize, CursorIcon::NeResize,
                                    CursorIcon::SwResize, CursorIcon::SeResize};
  return cursors[static_cast<std::size_t>(zone)];
}

// Works from the window and pointer at the press, not from the previous step, so clamping leaves
// no error behind: when the pointer comes back, so does the size.
Rect resize_step(const ResizeStart& start, Point p, const ResizeLimits& limits) {
  const float dx = p.x - start.pointer.x;
  const float dy = p.y - start.pointer.y;
  const Rect& s = start.window;
  float width = is_left(start.zone) ? s.width - dx : is_right(start.zone) ? s.width + dx : s.width;
  float height = is_top(start.zone) ? s.height - dy : is_bottom(start.zone) ? s.height + dy : s.height;
  width = clamp_to(width, limits.min_width, limits.max_width);
  height = clamp_to(height, limits.min_height, limits.max_height);
  // The clamped width sets x, which holds the right edge still. With x 100, width 300, a minimum
  // of 100 and the pointer 400 px to the right, the width goes from -100 to 100 and x becomes 300;
  // the right edge stays at 400.
  const float x = is_left(start.zone) ? s.x + (s.width - width) : s.x;
  const float y = is_top(start.zone) ? s.y + (s.height - height) : s.y;
  return {x, y, width, height};
}

// With center_on_open the centring is already pending here, so the first measure that knows the
// viewport centres the window even while it is closed. With center_once it waits for on_opened.
FloatingWindowElement::FloatingWindowElement(const FloatingWindow& widget)
    : TypedElement(widget.open, widget.on_close),
      position_(widget.position),
      center_on_open_(widget.center_on_open),
      center_once_(widget.center_once),
      drag_anywhere_(widget.drag_anywhere),
      current_(widget.size),
      pending_center_(widget.center_on_open) {
  take(widget);
}

// Copies what a rebuilt page may change. The centring and drag_anywhere flags are const members
// and stay as the constructor set them; the open signal and the callback go through take_open.
void FloatingWindowElement::take(const FloatingWindow& widget) {
  size_binding_ = widget.size_binding;
  title_ = widget.title;
  icon_ = widget.icon;
  position_ = widget.position;
  size_ = widget.size;
  closable_ = widget.closable;
  resizable_ = widget.resizable;
}

// A size the user dragged survives a rebuilt page until the page asks for another size.
void FloatingWindowElement::update_from(const FloatingWindow& window) {
  // Signals are compared by id, and this and new_size have to be worked out before take overwrites
  // the old values.
  const bool rewatch_needed = window.position.id() != position_.id() ||
                              window.size_binding.has_value() != size_binding_.has_value() ||
                              (window.size_binding && window.size_binding->id() != size_binding_->id());
  const bool new_size = !(window.size == size_);
  take(window);
  if (new_size || !user_resized_) {
    current_ = size_;
    user_resized_ = false;
  }
  // A bound size wins over the requested one, but only when both sides are positive, so a binding
  // that starts at {0, 0} counts as not set. During a resize the drag owns the size and the
  // binding is left unread.
  if (!resize_ && size_binding_) {
    const Size bound = size_binding_->get_untracked();
    if (bound.width > 0 && bound.height > 0) current_ = bound;
  }
  take_open(window.open, window.on_close);
  if (rewatch_needed) rewatch();
  mark_dirty(widget::DIRTY_PAINT);
}

// The values are dropped: the reads are made for their tracking, which the get_untracked calls
// elsewhere avoid.
void FloatingWindowElement::read_watched() const {
  (void)position_.get();
  if (size_binding_) (void)size_binding_->get();
}

void FloatingWindowElement::read_style(const zss::ComputedStyle&) { title_font_size_ = fields().font_size; }

// The left padding stands for all four sides of the content area.
float FloatingWindowElement::padding() const { return fields().padding_left.value_or(12); }

// A width in the style beats everything, a user's drag included. After a drag the dragged width
// counts, within the limits. Otherwise the window is as wide as its lower bound or its padded
// content, whichever is larger: a requested 480 with 200 px of content and a padding of 12 gives
// max(480, 224) = 480.
float FloatingWindowElement::window_width() const {
  const zss::StyleFields& f = fields();
  if (f.width) return resolve_length(f.width, viewport_.width).value_or(0);
  const float max_width = resolve_length(f.max_width, viewport_.width).value_or(kInfinity);
  if (user_resized_) {
    return clamp_to(current_.width, resolve_length(f.min_width, viewport_.width).value_or(100), max_width);
  }
  const float lower = std::fmin(resolve_length(f.min_width, viewport_.width).value_or(current_.width), max_width);
  return std::fmin(max_width, std::fmax(lower, 2 * padding() + content_.width));
}

float FloatingWindowElement::window_height() const {
  const zss::StyleFields& f = fields();
  // Here too the style comes first. A positive current height is next, cut when it exceeds a known
  // viewport: 1020 in a viewport of 700 gives 700 - 80 = 620.
  if (f.height) return resolve_length(f.height, viewport_.height).value_or(0);
  // A fixed height larger than the application window would hide the window's bottom; what is
  // cut leaves a margin above and below, so that the bars of the page stay in reach.
  if (current_.height > 0 && viewport_.height > 0 && current_.height > viewport_.height) {
    return std::fmax(viewport_.height - 2 * kViewportMargin, TITLE_BAR_HEIGHT);
  }
  if (current_.height > 0) return current_.height;
  // No height was asked for, so the content decides: 100 px of content with a padding of 12 gives
  // 36 + 24 + 100 = 160.
  const float max_height = resolve_length(f.max_height, viewport_.height).value_or(kInfinity);
  const float lower = std::fmin(resolve_length(f.min_height, viewport_.height).value_or(0), max_height);
  return std::fmin(max_height, std::fmax(lower, TITLE_BAR_HEIGHT + 2 * padding() + content_.height));
}

// Worked out anew at each call, so a position or size written during a drag shows at once.
Rect FloatingWindowElement::window_rect() const {
  const Point at = position_.get_untracked();
  return {at.x, at.y, window_width(), window_height()};
}

// The fallback maximum is the viewport but at least 100, so the default limits never cross, not
// even while the viewport is still 0.
ResizeLimits FloatingWindowElement::limits() const {
  const zss::StyleFields& f = fields();
  return {resolve_length(f.min_width, viewport_.width).value_or(100),
          resolve_length(f.max_width, viewport_.width).value_or(std::fmax(viewport_.width, 100.0f)),
          resolve_length(f.min_height, viewport_.height).value_or(80),
          resolve_length(f.max_height, viewport_.height).value_or(std::fmax(viewport_.height, 100.0f))};
}

Rect FloatingWindowElement::close_button() const {
  const Rect w = window_rect();
  // 4 + 28 + 4 fills the 36 px title bar, with the same 4 px gap on the right. Painting, hover and
  // press all use this rectangle.
  return {w.x + w.width - 32, w.y + 4, kCloseGlyphSize, kCloseGlyphSize};
}

bool FloatingWindowElement::hit_test(float x, float y) const {
  if (!is_open()) return false;
  const Rect w = window_rect();
  // Has to match the band of resize_zone_at: if it were narrower, a press just outside the border
  // would go to the page and start no resize.
  const float band = resizable_ ? kOuterBand : 0;
  return contains({w.x - band, w.y - band, w.width + 2 * band, w.height + 2 * band}, {x, y});
}

std::optional<ResizeZone> FloatingWindowElement::resizing() const {
  if (!resize_) return std::nullopt;
  return resize_->zone;
}

// Ends the pending request and records that a centring took place, which center_once relies on. A
// window larger than the viewport starts at 0 instead of a negative place: 1150 in 1000 gives x 0,
// not -75.
void FloatingWindowElement::center_at(float width, float height) {
  pending_center_ = false;
  centred_ = true;
  position_.set_anywhere(
      {std::fmax((viewport_.width - width) / 2, 0.0f), std::fmax((viewport_.height - height) / 2, 0.0f)});
}

void FloatingWindowElement::set_viewport_size(float width, float height) {
  // Compared before viewport_ is overwritten. A closed window is left alone here; on_opened pulls
  // it back when it next opens.
  const bool shrank = width < viewport_.width || height < viewport_.height;
  viewport_ = {width, height};
  if (shrank && center_once_ && centred_ && is_open()) keep_inside();
}

void FloatingWindowElement::on_opened() {
  // The pointer that hovered the window when it closed left with it.
  close_hovered_ = false;
  title_hovered_ = false;
  // Only sets the request: measure, which calls this, carries it out as soon as the viewport is
  // known.
  if (center_on_open_ || (center_once_ && !centred_)) {
    pending_center_ = true;
  } else if (center_once_) {
    keep_inside();
  }
}

void FloatingWindowElement::keep_inside() {
  const Point at = position_.get_untracked();
  // When the window is larger than the viewport the range shrinks to 0, which keeps its top left
  // corner visible. A 400 by 300 window at (550, 400) in an 800 by 600 viewport moves to (400,
  // 300).
  const Point inside{clamp_to(at.x, 0, std::fmax(viewport_.width - window_width(), 0.0f)),
                     clamp_to(at.y, 0, std::fmax(viewport_.height - window_height(), 0.0f))};
  if (!(inside == at)) position_.set_anywhere(inside);
}

// Returns an empty size, so the window takes no room in the page; its real rectangle goes out
// through overlay_placement. The change from closed to open is found by comparing with the
// previous pass, and on_opened has to run before the centring that it may request.
widget::Element::Size FloatingWindowElement::measure(const Constraints& c) {
  store_size({finite_or_zero(c.max_width), finite_or_zero(c.max_height)});
  const bool open = is_open();
  if (open && !was_open_) on_opened();
  was_open_ = open;
  center_by_content_ = false;
  if (pending_center_ && viewport_.width > 0 && viewport_.height > 0) {
    if (current_.height > 0) {
      center_at(window_width(), window_height());
    } else {
      // A window without children never learns a content size: it is centred as it is now, and
      // again once its content is measured in this pass.
      center_at(window_width(), window_height());
      // Lets the next set_content_size centre again. In a 1000 by 700 viewport an empty window 60
      // px high sits at y 320; with 100 px of content it is 160 high and moves to 270.
      center_by_content_ = true;
    }
  }
  return {};
}

void FloatingWindowElement::set_content_size(float width, float height) {
  // Stored first, because window_width and window_height read it. With the flag cleared, content
  // that changes later does not pull a moved window back to the centre.
  content_ = {width, height};
  if (center_by_content_) center_at(window_width(), window_height());
  center_by_content_ = false;
}

widget::tree::layout::LayoutHint FloatingWindowElement::layout_hint() const {
  const Point at = position_.get_untracked();
  // The children start below the title bar and inside the padding: a window at (260, 270) with a
  // padding of 12 puts them at (272, 318).
  return widget::tree::layout::hint::FloatingWindow{at.x + padding(), at.y + TITLE_BAR_HEIGHT + padding()};
}

widget::tree::layout::SizeRequest FloatingWindowElement::size_request(float, float) const {
  const float p = padding();
  widget::tree::layout::SizeRequest request{std::fmax(window_width() - 2 * p, 0.0f), std::nullopt};
  const float chrome = TITLE_BAR_HEIGHT + 2 * p;
  // A window sized by its content that has reached its largest height keeps the content to it,
  // so that a scrolling child scrolls instead of running past the window's bottom.
  const float most = resolve_length(fields().max_height, viewport_.height).value_or(kInfinity);
  // Judged by the content height last measured. With a maximum of 300 and a padding of 12 the
  // chrome takes 60, so content of 240 or more is held to 240.
  const bool capped = current_.height <= 0 && content_.height > 0 && content_.height + chrome >= most;
  if (current_.height > 0 || capped) request.height = std::fmax(window_height() - chrome, 0.0f);
  return request;
}

std::optional<widget::tree::OverlayPlacement> FloatingWindowElement::overlay_placement() const {
  if (!is_open()) return std::nullopt;
  return widget::tree::OverlayPlacement{window_rect(), false};
}

void FloatingWindowElement::paint(dl::DisplayList& list, const Rect&) {
  // Remembered for paint_overlay, which has to undo exactly what was pushed here, even if the open
  // signal changes in between.
  painted_open_ = is_open();
  if (!painted_open_) {
    // An empty clip hides the children of a closed window and gives paint_overlay its clip to pop.
    list.push_clip({0, 0, 0, 0});
    return;
  }
  const zss::StyleFields& f = fields();
  const Color background = f.background.value_or(Color{1, 1, 1, 1});
  const Color text = color_or(f.color, "#111827");
  const Color border = f.border_color.value_or(DEFAULT_DIVIDER);
  const Color accent = Color::from_hex("#EF4444");
  const float r = f.corner_radii ? (*f.corner_radii)[0].value : 8;
  const float fs = title_font_size_.value_or(14);
  const Rect w = window_rect();
  const float p = padding();

  list.push_layer_local();
  paint_box(list, w,
            {.fill = background,
             .radii = dl::CornerRadii::all(r),
             .border = dl::Border{border, 1},
             .shadow = DropShadow{.color = {0, 0, 0, 0.15f}, .dy = 4, .blur = 16}});
  const Color bar{background.r * 0.92f, background.g * 0.92f, background.b * 0.92f, background.a};
  list.push_rounded_rect({w.x, w.y, w.width, TITLE_BAR_HEIGHT}, bar, {r, r, 0, 0});
  list.push_rounded_rect({w.x, w.y + TITLE_BAR_HEIGHT - 1, w.width, 1}, border, {});
  float shift = 0;
  if (icon_) {
    const float size = fs + 4;
    list.push_text_centered(*icon_, {w.x + 10, w.y + (TITLE_BAR_HEIGHT - size) / 2, size, size}, with_alpha(text, 0.7f),
                            size);
    // The icon ends at fs + 14 and the title starts at fs + 22, which leaves 8 px between them at
    // any font size.
    shift = fs + 10;
  }
  // The text ends 36 px before the right edge, 4 px short of the close button.
  list.push_text(title_, {w.x + 12 + shift, w.y, w.width - 48 - shift, TITLE_BAR_HEIGHT}, text, fs);
  if (closable_) {
    const Rect button = close_button();
    if (close_hovered_) list.push_rounded_rect(button, with_alpha(accent, 0.1f), dl::CornerRadii::all(4));
    list.push_text_centered(kCloseGlyph, button, close_hovered_ ? accent : with_alpha(text, 0.5f), fs);
  }
  list.push_clip({w.x + p, w.y + TITLE_BAR_HEIGHT + p, std::fmax(w.width - 2 * p, 0.0f),
                  std::fmax(w.height - TITLE_BAR_HEIGHT - 2 * p, 0.0f)});
}

void FloatingWindowElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  // Runs after the children are painted and pops in the reverse order of the pushes. A closed
  // window pushed no layer.
  list.pop_clip();
  if (painted_open_) list.pop_layer();
}

bool FloatingWindowElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (!sync_region(ctx, window_rect(), false)) return false;
  if (const auto* move = event.as<InputEvent::MouseMove>()) return on_move(move->position, ctx, true);
  // The close button sees the press first; only a left press that it did not take can start a
  // drag.
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    if (press_close(event, ctx)) return true;
    return down->button == widget::MouseButtonKind::Left && on_press(down->position, ctx, true);
  }
  // The button's press state has to see the release too. The result is not needed, since the
  // button acts on the press.
  if (event.is<InputEvent::MouseUp>()) press_close(event, ctx);
  if (event.is<InputEvent::MouseUp>() || event.is<InputEvent::TouchEnd>()) return on_release();
  if (const auto* touch = event.as<InputEvent::TouchStart>()) return on_press(touch->position, ctx, false);
  // A finger does not hover, so its moves count only while a drag is under way, and touches never
  // set the cursor.
  if (const auto* touch = event.as<InputEvent::TouchMove>()) {
    return (resize_ || moving_) && on_move(touch->position, ctx, false);
  }
  return false;
}

bool FloatingWindowElement::on_move(Point p, widget::EventCtx& ctx, bool cursors) {
  if (resize_ || moving_) {
    if (resize_) {
      resize_to(p, ctx);
      if (cursors) ctx.cursor = zone_cursor(resize_->zone);
    } else {
      Point at{p.x - grab_offset_.x, p.y - grab_offset_.y};
      // The title bar stays where the pointer can take it again.
      if (viewport_.width > 0 && viewport_.height > 0) {
        // A 400 px wide window in a 1000 by 700 viewport keeps x between -352 and 952 and y
        // between 0 and 664, so the title bar never leaves through the top or the bottom.
        at.x = clamp_to(at.x, kReachable - window_width(), viewport_.width - kReachable);
        at.y = clamp_to(at.y, 0, viewport_.height - TITLE_BAR_HEIGHT);
      }
      position_.set_anywhere(at);
      if (cursors) ctx.cursor = CursorIcon::Grabbing;
    }
    // Comes after the new position and size are written, because it passes on the rectangle they
    // give.
    move_region(ctx, window_rect(), false);
    ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
    return true;
  }
  if (resizable_) {
    if (const auto zone = resize_zone_at(window_rect(), p)) {
      if (cursors) ctx.cursor = zone_cursor(*zone);
      return true;
    }
  }
  const Rect w = window_rect();
  const bool over_close = closable_ && contains(close_button(), p);
  const bool over_title = contains({w.x, w.y, w.width, TITLE_BAR_HEIGHT}, p);
  // Hover only changes colours, so a repaint is asked for when one of the flags flips and not on
  // every move.
  if (over_close != close_hovered_ || over_title != title_hovered_) ctx.repaint = true;
  close_hovered_ = over_close;
  title_hovered_ = over_title;
  if (over_title && !over_close) {
    if (cursors) ctx.cursor = CursorIcon::Grab;
    return true;
  }
  return contains(w, p);
}

bool FloatingWindowElement::press_close(const InputEvent& event, widget::EventCtx& ctx) {
  if (!closable_ || !close_press_.handle(event, close_button()).activated) return false;
  close(ctx);
  stop_dragging();
  return true;
}

bool FloatingWindowElement::on_press(Point p, widget::EventCtx& ctx, bool cursors) {
  const Rect w = window_rect();
  // A touch on the close button; a click reaches it through its press.
  if (closable_ && contains(close_button(), p)) {
    close(ctx);
    stop_dragging();
    return true;
  }
  if (resizable_) {
    // Tried before the title bar, whose top 5 px lie in the band. In a resizable window at (100,
    // 100) a press at (200, 103) resizes from the top, and one at (200, 110) moves the window.
    if (const auto zone = resize_zone_at(w, p)) {
      resize_ = ResizeStart{*zone, p, w};
      if (cursors) ctx.cursor = zone_cursor(*zone);
      return true;
    }
  }
  const Rect drag_area = drag_anywhere_ ? w : Rect{w.x, w.y, w.width, TITLE_BAR_HEIGHT};
  if (contains(drag_area, p)) {
    moving_ = true;
    // Keeps the grabbed spot under the pointer: on_move subtracts this offset from each new
    // pointer position.
    grab_offset_ = {p.x - w.x, p.y - w.y};
    if (cursors) ctx.cursor = CursorIcon::Grabbing;
    return true;
  }
  return contains(w, p);
}

bool FloatingWindowElement::on_release() {
  // Read before the drag is cleared, so that only a release that ended a drag counts as handled.
  const bool dragging = resize_ || moving_;
  stop_dragging();
  return dragging;
}

void FloatingWindowElement::stop_dragging() {
  resize_.reset();
  moving_ = false;
}

// Needs resize_ to be set, which on_move checks.
void FloatingWindowElement::resize_to(Point p, widget::EventCtx& ctx) {
  const Rect next = resize_step(*resize_, p, limits());
  // Takes over both sides, even when one edge was dragged: a window sized by its content has a
  // fixed height from here on.
  current_ = {next.width, next.height};
  user_resized_ = true;
  position_.set_anywhere({next.x, next.y});
  if (size_binding_) size_binding_->set_anywhere(current_);
  ctx.repaint = true;
}

std::optional<widget::A11yInfo> FloatingWindowElement::accessibility() const {
  // A closed window stays in the tree, so it has to be marked hidden.
  return widget::A11yInfo{.name = title_, .role = widget::A11yRole::Group, .hidden = !is_open()};
}

}  // namespace qelt2::widgets::overlay
