/*
 * Keeps a window of rows around the scroll offset and asks for a rebuild when that window or the
 * widget's settings change. `window` derives the rows from the offset, the view height and the row
 * stride; `rebuild_children` builds them between spacers, `refresh` records what was built, and
 * `set_content_size` turns the laid-out height into a better row height, which shapes the next
 * window. Wheel, keys, touch and the thumb all move the one `scroll_y_`, which `tick` carries on
 * while momentum lasts.
 */
#include "qelt2/widgets/scroll/virtual_flex.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/saturating.h"

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/grid.h"
#include "qelt2/widgets/scroll/inertia.h"
#include "qelt2/widgets/scroll/virtual_spacer.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::scroll {
namespace {

namespace layout = widget::tree::layout;
using widget::InputEvent;
using widget::KeyCode;

// Spare rows built beyond the visible ones, so a short scroll meets rows that already exist.
constexpr std::uint64_t kRowsAbove = 3;
constexpr std::uint64_t kRowsBelow = 4;
// A long list slows down faster than a page.
constexpr Inertia kInertia{.friction = 0.95f};
// Offset changes below this do not count as a wheel movement.
constexpr float kMoved = 0.001f;
// Measured row heights outside these two bounds are ignored.
constexpr float kLeastRow = 10;
constexpr float kMostRow = 5000;
constexpr float kGapEpsilon = 1.1920929e-7f;

// Division rounded up: 10 items in 3 columns give 12 / 3 = 4 rows. `columns` must not be 0; the
// callers pass at least 1.
std::uint64_t rows_for(std::uint64_t count, std::uint64_t columns) { return (count + columns - 1) / columns; }

}  // namespace

std::unique_ptr<widget::Element> VirtualFlex::build() const { return std::make_unique<VirtualFlexElement>(*this); }

VirtualFlexElement::VirtualFlexElement(const VirtualFlex& widget)
    : item_width_(widget.item_width_),
      builder_(widget.builder_),
      columns_(widget.columns_),
      count_(widget.count_),
      gap_(widget.gap_),
      item_height_(widget.item_height_),
      scrollbar_(widget.scrollbar_) {}

// The widget's item height is not taken over: it only seeds the element, which then refines its
// own value from layouts. Builders are compared by pointer, so a new one holding an equal function
// still rebuilds.
void VirtualFlexElement::update_from(const VirtualFlex& flex) {
  const bool changed = flex.count_ != count_ || std::fabs(flex.gap_ - gap_) > kGapEpsilon ||
                       flex.columns_ != columns_ || flex.item_width_ != item_width_ || flex.builder_ != builder_;
  const bool recount = flex.count_ != count_;
  item_width_ = flex.item_width_;
  columns_ = flex.columns_;
  count_ = flex.count_;
  builder_ = flex.builder_;
  gap_ = flex.gap_;
  scrollbar_ = flex.scrollbar_;
  // Fewer items can leave the offset past the new end. This runs after the fields are replaced
  // because `max_y` reads them.
  if (recount) scroll_y_ = std::fmin(scroll_y_, max_y());
  if (changed) rebuild_pending_ = true;
  mark_updated(changed);
}

void VirtualFlexElement::read_style(const zss::ComputedStyle& style) {
  const zss::StyleFields& f = fields();
  read_padding({f.padding_left, f.padding_top, f.padding_right, f.padding_bottom}, padding_);
  if (const auto width = style.number_or_px("scrollbar-width")) scrollbar_width_ = *width;
}

widget::Element::Size VirtualFlexElement::measure(const Constraints& c) {
  return store_size({std::isfinite(c.max_width) ? c.max_width : std::fmax(c.min_width, 0.0f),
                     std::isfinite(c.max_height) ? c.max_height : std::fmax(c.min_height, 0.0f)});
}

float VirtualFlexElement::view_height() const {
  const float own = std::fmax(bounds().height - padding_[1] - padding_[3], 0.0f);
  // A limit of 0 means none was set. The negated comparison also picks the limit when `own` is not
  // a number.
  if (viewport_limit_ > 0 && !(own <= viewport_limit_)) return viewport_limit_;
  return own;
}

// Needs `item_width_` to be set.
std::uint64_t VirtualFlexElement::columns_for(float width) const {
  const float item = *item_width_;
  if (!(item > 0) || !(width > 0)) return 1;
  // n columns have only n - 1 gaps, so one gap is added to the width: 320 px with items of 100 and
  // a gap of 10 gives 330 / 110 = 3.
  const float n = std::floor((width + gap_) / (item + gap_));
  return n >= 1 ? saturating_cast<std::uint64_t>(n) : 1;
}

float VirtualFlexElement::content_height(std::uint64_t columns) const {
  if (count_ == 0) return 0;
  // The last row has no gap after it: 4 rows of 50 with a gap of 10 take 4 * 60 - 10 = 230.
  return static_cast<float>(rows_for(count_, columns)) * stride() - gap_;
}

bool VirtualFlexElement::reserves_bar() const {
  if (count_ == 0) return false;
  // A scrolled list keeps the bar's space without measuring again.
  if (scroll_y_ > 0) return true;
  const float avail = bounds().width - padding_[0] - padding_[2];
  // Counts the columns as if no bar took space. Using `columns_in_use` here would recurse without
  // end, as it calls this method.
  const std::uint64_t unreserved = item_width_ ? columns_for(avail) : std::max<std::uint64_t>(columns_, 1);
  return content_height(unreserved) > view_height();
}

std::uint64_t VirtualFlexElement::columns_in_use() const {
  if (!item_width_) return std::max<std::uint64_t>(columns_, 1);
  const float avail = bounds().width - padding_[0] - padding_[2];
  return columns_for(std::fmax(avail - (reserves_bar() ? scrollbar_width_ : 0.0f), 0.0f));
}

layout::LayoutHint VirtualFlexElement::layout_hint() const {
  const auto [left, top, right, bottom] = padding_;
  // The bar's strip joins the right padding under the same condition as in `columns_in_use`, so
  // the column count and the laid-out width agree.
  return layout::hint::Scroll{left, top, right + (reserves_bar() ? scrollbar_width_ : 0.0f), bottom, false, true};
}

// With a stride of 50, a view of 200 and an offset of 500, row 10 is the first visible and 4 fit,
// so rows [7, 18) are wanted, cut to the rows that exist.
VirtualFlexElement::Window VirtualFlexElement::window() const {
  const std::uint64_t columns = columns_in_use();
  if (count_ == 0) return {0, 0, columns};
  const std::uint64_t rows = rows_for(count_, columns);
  // Without a positive stride the divisions below have no meaning, so all rows are taken.
  if (!(stride() > 0)) return {0, rows, columns};
  const auto first_visible = saturating_cast<std::uint64_t>(std::floor(std::fmax(scroll_y_, 0.0f) / stride()));
  const auto visible = saturating_cast<std::uint64_t>(std::ceil(view_height() / stride()));
  const std::uint64_t first = first_visible > kRowsAbove ? first_visible - kRowsAbove : 0;
  return {std::min(first, rows), std::min(rows, first_visible + visible + kRowsBelow), columns};
}

bool VirtualFlexElement::needs_rebuild() const { return rebuild_pending_ || window() != built_; }

std::vector<std::unique_ptr<widget::Widget>> VirtualFlexElement::rebuild_children() {
  const Window w = window();
  std::vector<std::unique_ptr<widget::Widget>> out;
  if (count_ == 0 || !builder_) return out;
  auto column = std::make_unique<containers::Column>();
  column->cross_align_ = containers::CrossAlign::Stretch;
  const std::uint64_t rows = rows_for(count_, w.columns);
  if (const float above = static_cast<float>(w.first) * stride(); above > 0) column->child(VirtualSpacer(above));
  Grid grid = Grid(w.columns).with_gap(gap_);
  // The second test ends a last row that is not full.
  for (std::uint64_t i = w.first * w.columns; i < w.end * w.columns && i < count_; ++i) grid.add((*builder_)(i));
  column->child(std::move(grid));
  if (const float below = static_cast<float>(rows - w.end) * stride(); below > 0) column->child(VirtualSpacer(below));
  out.push_back(std::move(column));
  return out;
}

// Repeats the spacer heights of `rebuild_children`, as `set_content_size` subtracts them from the
// laid-out height; the two must use the same formula.
void VirtualFlexElement::refresh() {
  built_ = window();
  const std::uint64_t rows = rows_for(count_, built_.columns);
  top_spacer_ = static_cast<float>(built_.first) * stride();
  bottom_spacer_ = std::fmax(static_cast<float>(rows - std::min(rows, built_.end)) * stride(), 0.0f);
  rebuild_pending_ = false;
}

void VirtualFlexElement::set_content_size(float, float height) {
  const std::uint64_t k = built_.end - built_.first;
  if (k > 0 && height > 0) {
    // Solves the height for one average row: 1490 px with spacers of 300 and 600, a gap of 10 and
    // 10 rows gives 600 / 10 - 10 = 50.
    const float measured = (height - top_spacer_ - bottom_spacer_ + gap_) / static_cast<float>(k) - gap_;
    // Blending damps jumps when rows differ: an estimate of 40 and a measured 50 give 12 + 35 =
    // 47.
    if (measured > kLeastRow && measured < kMostRow) item_height_ = 0.3f * item_height_ + 0.7f * measured;
  }
  // A smaller estimate shortens the content, so the offset is bounded again.
  scroll_y_ = std::fmin(scroll_y_, max_y());
}

void VirtualFlexElement::set_viewport_size(float, float height) { viewport_limit_ = height; }

BarFrame VirtualFlexElement::frame() const {
  const Rect b = bounds();
  // The view leaves out the vertical padding but spans the full width, which puts the bar at the
  // element's right edge.
  return {.view = {b.x, b.y + padding_[1], b.width, view_height()},
          .zone = b,
          .content_height = content_height(),
          .scroll_y = scroll_y_,
          .width = scrollbar_width_,
          .direction = ScrollDirection::Vertical,
          .visibility = scrollbar_};
}

void VirtualFlexElement::paint(render::display_list::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const zss::StyleFields& f = fields();
  const float border = f.border_width.value_or(0);
  const auto radii = resolve_radii(f, b.width, b.height);
  const bool bordered = border > 0 && f.border_color;
  if (bordered || f.background) {
    paint_box(list, b,
              {.fill = f.background.value_or(Color{}),
               .radii = radii,
               .border = bordered ? std::optional(dl::Border{*f.border_color, border}) : std::nullopt});
  }
  // Both pushes stay open on return; `paint_overlay` pops them in reverse order.
  list.push_clip(b);
  list.push_transform(render::display_list::Transform::translate(0, -scroll_y_));
}

void VirtualFlexElement::paint_overlay(render::display_list::DisplayList& list, const Rect&) {
  // Popped before the early return, since `paint` pushes whether or not the content overflows. The
  // bar is then drawn unscrolled and unclipped by this element.
  list.pop_transform();
  list.pop_clip();
  const BarFrame f = frame();
  if (f.content_height <= f.view.height) return;
  const Color thumb = color_or(fields().color, "#9CA3AF");
  bars_.paint(list, f, container_look(thumb, with_alpha(thumb, 0.15f), scrollbar_width_));
}

void VirtualFlexElement::scrolled(widget::EventCtx& ctx) {
  bars_.wake(ctx);
  // The offset decides which rows are built and not just where they are drawn, hence layout as
  // well as paint.
  ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
}

bool VirtualFlexElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  float unused = 0;
  const std::uint32_t relayout = widget::DIRTY_LAYOUT;
  // The bars come first, and an answer of false from them also ends the handling; only an empty
  // one passes the event on.
  if (const auto handled = bars_.handle_pointer(frame(), event, unused, scroll_y_, ctx, relayout)) return *handled;
  if (const auto* wheel = event.as<InputEvent::MouseWheel>()) return on_wheel(*wheel, ctx);
  if (const auto* key = event.as<InputEvent::KeyDown>()) return on_key(key->key.code, ctx);
  return on_touch(event, ctx);
}

bool VirtualFlexElement::on_wheel(const InputEvent::MouseWheel& wheel, widget::EventCtx& ctx) {
  if (!contains(bounds(), wheel.position) || !(content_height() > 0)) return false;
  const float max = max_y();
  // A step towards an end already reached is still consumed, but wakes no bar and adds no
  // velocity.
  if ((wheel.delta > 0 && scroll_y_ <= 0) || (wheel.delta < 0 && scroll_y_ >= max)) return true;
  const float old = scroll_y_;
  // A positive delta scrolls towards the top: offset 100 and delta 30 give 70.
  scroll_y_ = clamp_scroll(scroll_y_ - wheel.delta, max);
  if (std::fabs(scroll_y_ - old) >= kMoved) {
    velocity_ = blend_velocity(-wheel.delta, velocity_);
    momentum_ = true;
    scrolled(ctx);
  }
  return true;
}

bool VirtualFlexElement::on_key(KeyCode key, widget::EventCtx& ctx) {
  const std::optional<float> target = key_target(key, scroll_y_, view_height(), max_y());
  if (!target) return false;
  scroll_y_ = *target;
  // Left running, momentum would carry the list past the key's target.
  momentum_ = false;
  velocity_ = 0;
  scrolled(ctx);
  return true;
}

bool VirtualFlexElement::on_touch(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* start = event.as<InputEvent::TouchStart>()) {
    if (!contains(bounds(), start->position) || !(content_height() > 0)) return false;
    touch_.start(start->id, start->position);
    // Touching a coasting list stops it at once.
    velocity_ = 0;
    momentum_ = false;
    return true;
  }
  if (const auto* move = event.as<InputEvent::TouchMove>()) {
    const std::optional<Point> d = touch_.move(move->id, move->position);
    if (!d) return false;
    // `d` already points against the finger, so it is added: a finger moving up 20 px raises the
    // offset by 20.
    scroll_y_ = clamp_scroll(scroll_y_ + d->y, max_y());
    velocity_ = blend_velocity(d->y, velocity_);
    scrolled(ctx);
    return true;
  }
  if (const auto* end = event.as<InputEvent::TouchEnd>()) {
    if (!touch_.end(end->id)) return false;
    // Velocity gathered during the moves turns into momentum only here, so `tick` does not coast
    // while the finger drags.
    if (kInertia.flings(velocity_)) momentum_ = true;
    ctx.dirty |= widget::DIRTY_PAINT;
    return true;
  }
  return false;
}

bool VirtualFlexElement::tick(std::chrono::nanoseconds elapsed) {
  const float dt = seconds_of(elapsed);
  // A step without elapsed time moves nothing and only reports whether more frames are needed.
  if (!(dt > 0)) return is_animating();
  bool result = false;
  if (momentum_) {
    scroll_y_ = clamp_scroll(scroll_y_ + kInertia.coast(velocity_, dt), max_y());
    // Checked after the move, so the last step still counts and is still marked dirty.
    if (kInertia.stopped(velocity_)) {
      velocity_ = 0;
      momentum_ = false;
    }
    mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
    result = true;
  }
  if (bars_.advance(frame(), dt, BAR_HOLD)) mark_dirty(widget::DIRTY_PAINT);
  // The frames also time the bars' hold, so they are asked for while it lasts.
  return result || is_animating();
}

bool VirtualFlexElement::is_animating() const { return momentum_ || bars_.fading(frame()); }

bool VirtualFlexElement::scroll_into_view(const Rect& rect) {
  const std::optional<float> target = into_view_target(rect, scroll_y_, view_height(), max_y());
  if (!target) return false;
  scroll_y_ = *target;
  // Momentum is dropped only when the view really moves; a rectangle already in view leaves a
  // coasting list alone.
  velocity_ = 0;
  momentum_ = false;
  return true;
}

}  // namespace qelt2::widgets::scroll
