/*
 * Draws a month as day cards with a stack of bars in each, and turns pointer input into hover
 * fades, a tooltip and clicks. Widget data is converted to day cells once per update, while the
 * geometry is computed afresh from the bounds whenever it is needed, so painting and hit testing
 * agree. Mouse moves set the hovered hit, tick moves two fade values towards it, and paint reads
 * both. A click is reported only after a press and a release with equal hits.
 */
#include "orvel_nuv/pages/archive_calendar/month_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "qelt2/async_runtime/time_zone.h"
#include "qelt2/async_runtime/wall_clock.h"
#include "qelt2/core/shadow.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/switch_colours.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

namespace dl = qelt2::render::display_list;
using qelt2::Color;
using qelt2::Point;
using qelt2::widget::InputEvent;
using qelt2::widgets::scaled_rgb;
using qelt2::widgets::toward_white;
using qelt2::widgets::with_alpha;

constexpr std::array<std::string_view, 7> kWeekdays{"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
// Shared by approach and wants_frames: a fade this close to its target counts as finished in both,
// so frames stop being asked for when the values stop moving.
constexpr float kSettled = 0.001f;
constexpr float kDayHoverRate = 8;
constexpr float kSlotHoverRate = 6;
constexpr float kCardRadius = 8;
constexpr float kBarRadius = 1;

// One step of a hover fade towards its target; true when the value changed.
bool approach(float& value, float target, float rate, float dt) {
  // Covers a fixed share of the remaining gap per step, so the fade slows as it nears the target.
  // At rate 8 and dt 0.016 the share is 0.128: 0 goes to 0.128, then to about 0.24. Capping the
  // share at 1 keeps a long frame from overshooting.
  if (std::fabs(target - value) <= kSettled) return false;
  const float before = value;
  value = std::clamp(value + std::fmin(rate * dt, 1.0f) * (target - value), 0.0f, 1.0f);
  return value != before;
}

bool has_bar(const std::optional<GridHit>& hit) { return hit && hit->bar; }

// The local date's day when it falls in the shown month.
std::optional<std::uint32_t> today_in(std::int32_t year, std::uint32_t month) {
  namespace rt = qelt2::async_runtime;
  // Asked for at each paint, so the mark moves to the new day with the first repaint after
  // midnight.
  const rt::LocalTime now = rt::time_zone().local(rt::wall_clock().now());
  if (now.year != year || now.month != month) return std::nullopt;
  return now.day;
}

}  // namespace

// The card colours follow a light or a dark background; without one the dark variant serves.
// The faded text colour of the weekday row reads only on a dark background: a light one takes
// the weekday colour of the style where it gives one.
struct MonthGridElement::Colours {
  Color text;
  Color accent;
  Color card;
  Color card_border;
  Color weekday;
  float track_alpha = 0;
  bool light = false;

  Colours(const qelt2::zss::StyleFields& f, const std::optional<Color>& weekday_color)
      : text(f.color.value_or(Color::from_hex("#1F2937"))), accent(f.accent_color.value_or(Color::from_hex("#3B82F6"))) {
    const Color bg = f.background.value_or(Color{});
    const Color border = f.border_color.value_or(Color::from_hex("#E5E7EB"));
    // The plain mean of the channels decides: a grey of 0.9 is light, while pure green averages
    // 0.33 and is dark. A missing background is never light.
    light = f.background && (bg.r + bg.g + bg.b) / 3 >= 0.5f;
    card = light ? scaled_rgb(bg, 0.96f) : toward_white(bg, 0.02f);
    card_border = with_alpha(border, light ? 0.5f : 0.3f);
    weekday = light && weekday_color ? *weekday_color : with_alpha(text, 0.45f);
    track_alpha = light ? 0.15f : 0.1f;
  }

  // Moves away from the background's own brightness: slightly darker on light cards, slightly
  // lighter on dark ones.
  Color hover_shade(Color fill) const { return light ? scaled_rgb(fill, 0.97f) : toward_white(fill, 0.05f); }
};

std::unique_ptr<qelt2::widget::Element> MonthGrid::build() const { return std::make_unique<MonthGridElement>(*this); }

MonthGridElement::MonthGridElement(const MonthGrid& widget) : TypedElement(qelt2::widget::DIRTY_PAINT) {
  take(widget);
}

// The cells and the slot count must come from the same kinds, because the layout spaces the bars
// by slots_per_day_ while paint_bars and cell_at index the cells.
void MonthGridElement::take(const MonthGrid& widget) {
  year_ = widget.year;
  month_ = widget.month;
  days_ = month_day_cells(widget.statuses, widget.kinds, widget.year, widget.month);
  kinds_ = widget.kinds;
  slots_per_day_ = slots_per_day(widget.kinds);
  on_click_ = widget.on_click;
}

// The hover, the press and the fades carry over: the page rebuilds the grid with each load.
void MonthGridElement::update_from(const MonthGrid& next) {
  take(next);
  // Layout is marked too, since another month or another set of kinds goes into the layout that
  // gives the content height.
  mark_dirty(qelt2::widget::DIRTY_LAYOUT | qelt2::widget::DIRTY_PAINT);
}

void MonthGridElement::read_style(const qelt2::zss::ComputedStyle& style) {
  // Cleared first, so that a colour from an earlier style does not linger when the new one has
  // none.
  weekday_color_.reset();
  if (const auto weekday = style.color_named("--weekday-color")) weekday_color_ = qelt2::srgb_to_linear(*weekday);
}

void MonthGridElement::attach(qelt2::widget::tree::WidgetTree& tree) { measurer_ = tree.services().text_measurer; }

MonthLayout MonthGridElement::layout() const {
  const Rect b = bounds();
  return MonthLayout({b.x, b.y}, b.width, year_, month_, slots_per_day_);
}

qelt2::widget::Element::Size MonthGridElement::measure(const Constraints& c) {
  set_position(0, 0);
  // Takes the grid's full width and content height, each cut to what the constraints allow.
  return store_size({std::fmin(MonthLayout::WIDTH, c.max_width), std::fmin(c.max_height, layout().content_height())});
}

void MonthGridElement::paint(dl::DisplayList& list, const Rect&) {
  const MonthLayout grid = layout();
  const Colours colours(fields(), weekday_color_);
  for (std::size_t i = 0; i < kWeekdays.size(); ++i) list.push_text_centered(kWeekdays[i], grid.weekday_cell(i), colours.weekday, 12);
  // Empty when another month is shown; an empty optional equals no day number, so no card is
  // marked.
  const std::optional<std::uint32_t> today = today_in(year_, month_);
  for (const DayCells& day : days_) paint_card(list, grid, day, today == day.day, colours);
  // Painted last, so the tooltip lies over the cards.
  paint_tooltip(list);
}

// Paints from back to front: shadow, card, day number, bars. The hover blends start from the
// colours already chosen for today, so a hovered today keeps its tint.
void MonthGridElement::paint_card(dl::DisplayList& list, const MonthLayout& grid, const DayCells& day, bool today,
                                  const Colours& colours) const {
  const Rect card = grid.card(day.day);
  const auto radii = dl::CornerRadii::all(kCardRadius);
  Color fill = today ? qelt2::lerp_color(colours.card, colours.accent, 0.1f) : colours.card;
  Color border = today ? with_alpha(colours.accent, 0.25f) : colours.card_border;
  // One fade value serves the whole grid and applies to the hovered card only. Going from card to
  // card keeps its progress, and a card that is left returns to its plain look at once.
  const float p = day_hover_;
  if (hovered_ && hovered_->day == day.day && p > kSettled) {
    list.push_box_shadow(card, with_alpha(colours.accent, 0.06f * p), radii, 0, 2, 8, false);
    fill = qelt2::lerp_color(fill, colours.hover_shade(fill), p);
    border = qelt2::lerp_color(border, with_alpha(colours.accent, 0.4f), p);
  }
  dl::DrawCommand::RoundedRect shape{.rect = card, .fill = fill, .radii = radii, .border = dl::Border{border, 1}};
  if (today) shape.side_borders = dl::SideBorders{3, 1, 1, 1, colours.accent};
  list.push_drawable(std::move(shape));

  const std::string number = std::to_string(day.day);
  if (today) {
    const Rect badge{card.x + 5, card.y + 2, 22, 16};
    list.push_rounded_rect(badge, colours.accent, dl::CornerRadii::all(8));
    list.push_text_centered(number, badge, Color{1, 1, 1, 1}, 11);
  } else {
    list.push_text_centered(number, {card.x + 4, card.y + 2, 24, 16}, colours.text, 11);
  }
  paint_bars(list, grid, card, day, colours);
}

void MonthGridElement::paint_bars(dl::DisplayList& list, const MonthLayout& grid, const Rect& card,
                                  const DayCells& day, const Colours& colours) const {
  const auto radii = dl::CornerRadii::all(kBarRadius);
  // This check comes first in lit below, so hovered_ is read only when it holds a hit.
  const bool day_hovered = hovered_ && hovered_->day == day.day && day_hover_ > kSettled;
  for (std::size_t i = 0; i < day.cells.size(); ++i) {
    const SlotCell& cell = day.cells[i];
    const bool lit = day_hovered && hovered_->bar == i;
    const float top = grid.bar_top(card, i);
    Rect track{card.x + MonthLayout::BAR_LEFT, top, grid.bar_length(), MonthLayout::BAR_HEIGHT};
    // Half a unit up and one unit taller keeps the lit bar centred on its usual place.
    if (lit) track = {track.x, top - 0.5f, track.width, MonthLayout::BAR_HEIGHT + 1};
    const Color ink = lit ? toward_white(colours.text, 0.05f) : colours.text;
    list.push_rounded_rect(track, with_alpha(ink, colours.track_alpha), radii);
    // An empty bar shows its track alone.
    if (!(cell.value > 0)) continue;
    const Rect filled{track.x, track.y, cell.value * grid.bar_length(), track.height};
    list.push_rounded_rect(filled, lit ? toward_white(cell.color, 0.2f) : cell.color, radii);
  }
}

bool MonthGridElement::inside(Point p) const { return hit_test(p.x, p.y); }

bool MonthGridElement::handle_event(const InputEvent& event, qelt2::widget::EventCtx& ctx) {
  using qelt2::widget::MouseButtonKind;
  if (const auto* move = event.as<InputEvent::MouseMove>()) return on_move(move->position, ctx);
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    if (down->button != MouseButtonKind::Left || !inside(down->position)) return false;
    // A press that hits no card is stored as empty, and on_release then reports nothing.
    pressed_ = layout().hit(down->position);
    return true;
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    return up->button == MouseButtonKind::Left && on_release(up->position);
  }
  return false;
}

// Outside the grid hit stays empty, which clears the hover, and the event is left unhandled.
// pointer_ keeps its last position inside.
bool MonthGridElement::on_move(Point p, qelt2::widget::EventCtx& ctx) {
  std::optional<GridHit> hit;
  pointer_inside_ = inside(p);
  if (pointer_inside_) {
    pointer_ = p;
    hit = layout().hit(p);
  }
  if (hit != hovered_) {
    // The bar fade starts again on entering, leaving or changing a bar, while the card fade runs
    // on. Moving from bar 3 to bar 4 of one card therefore relights only the bar.
    if (has_bar(hit) || has_bar(hovered_)) slot_hover_ = 0;
    hovered_ = hit;
    ctx.dirty |= qelt2::widget::DIRTY_PAINT;
    ctx.repaint = true;
  }
  return pointer_inside_;
}

// Press and release must meet on the same card, and on the same bar or beside the bars both.
bool MonthGridElement::on_release(Point p) {
  // The press is taken out whatever follows, so a release outside the grid cannot leave it behind
  // to pair with a later one.
  const std::optional<GridHit> press = std::exchange(pressed_, std::nullopt);
  if (!inside(p)) return false;
  const std::optional<GridHit> release = layout().hit(p);
  if (!press || !release || *press != *release) return false;
  report_click(*release);
  return true;
}

// Null when the hit is beside the bars or no longer fits the data. The hover and the press outlive
// an update, so a hit on day 31 can meet a month of 30 days, or a bar index can exceed the cells
// after a kind is switched off. Days count from 1: day 9 is days_[8].
const SlotCell* MonthGridElement::cell_at(const GridHit& hit) const {
  if (!hit.bar || hit.day == 0 || hit.day > days_.size()) return nullptr;
  const std::vector<SlotCell>& cells = days_[hit.day - 1].cells;
  return *hit.bar < cells.size() ? &cells[*hit.bar] : nullptr;
}

// Beside the bars a click stands for the day of the first enabled kind.
void MonthGridElement::report_click(const GridHit& hit) const {
  if (!on_click_) return;
  // A bar reports its own kind, with the hour for hour bars and 0 for day bars. A bar index
  // without a cell reports nothing rather than falling back to the whole day, and neither does a
  // click when no kind is enabled.
  if (const SlotCell* cell = cell_at(hit)) {
    on_click_(hit.day, cell->is_hour, cell->is_hour ? cell->hour : 0, cell->kind);
  } else if (!hit.bar && !kinds_.empty()) {
    on_click_(hit.day, false, 0, kinds_.front().kind);
  }
}

bool MonthGridElement::tick(std::chrono::nanoseconds elapsed) {
  const float dt = std::chrono::duration<float>(elapsed).count();
  // Both fades are stepped before their results are combined; calling them inside the || would
  // skip the second whenever the first had moved.
  const bool day_moved = approach(day_hover_, hovered_ ? 1.0f : 0.0f, kDayHoverRate, dt);
  const bool slot_moved = approach(slot_hover_, has_bar(hovered_) ? 1.0f : 0.0f, kSlotHoverRate, dt);
  return day_moved || slot_moved;
}

// Uses the same targets and threshold as tick, and covers fading out as well: with no hover, a
// day_hover_ of 0.5 still asks for frames until it settles near 0.
bool MonthGridElement::wants_frames() const {
  return std::fabs((hovered_ ? 1.0f : 0.0f) - day_hover_) > kSettled ||
         std::fabs((has_bar(hovered_) ? 1.0f : 0.0f) - slot_hover_) > kSettled;
}

}  // namespace orvel_nuv::pages::archive_calendar
