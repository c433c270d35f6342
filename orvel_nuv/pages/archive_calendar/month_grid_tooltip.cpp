// The card beside the pointer naming the hovered bar.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "orvel_nuv/pages/archive_calendar/month_grid.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/switch_colours.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

namespace dl = qelt2::render::display_list;
using qelt2::Color;
using qelt2::widgets::with_alpha;

constexpr float kMinOpacity = 0.01f;
constexpr float kHeight = 32;
constexpr float kPointerGap = 12;
constexpr float kRise = 40;
constexpr float kRadius = 6;
constexpr float kFontSize = 12;
// The swatch and the gap before the text, and the room after it.
constexpr float kTextLeft = 20;
constexpr float kTextRight = 8;
// Without a measurer, each character counts as this share of the font size.
constexpr float kCharShare = 0.6f;

// The short names by kind code.
constexpr std::array<std::string_view, 9> kShortNames{"Текущие",      "Часовой",   "Суточный", "Помесячный", "Архив",
                                                      "Интегральный", "Аварийный", "События",  "Защищённый"};

std::string tooltip_text(const SlotCell& cell) {
  const auto code = static_cast<std::size_t>(cell.kind);
  const std::string_view name = code < kShortNames.size() ? kShortNames[code] : std::string_view{};
  if (cell.is_hour) return fmt::format("{}: {:02}:00–{:02}:00", name, cell.hour, cell.hour + 1);
  return fmt::format("{}: {}/{} ({}%)", name, cell.count, cell.expected, std::lround(cell.value * 100));
}

}  // namespace

void MonthGridElement::paint_tooltip(dl::DisplayList& list) const {
  const float q = slot_hover_;
  const SlotCell* cell = hovered_ ? cell_at(*hovered_) : nullptr;
  if (!(q > kMinOpacity) || !cell || !pointer_inside_) return;
  const std::string text = tooltip_text(*cell);
  const float w =
      kTextLeft + qelt2::widgets::label_width(measurer_, text, {.size = kFontSize}, kCharShare) + kTextRight;

  // The box flips to the pointer's left near the right edge and below it near the top.
  const Rect b = bounds();
  float x = pointer_.x + kPointerGap;
  if (x + w > b.x + b.width) x = pointer_.x - kPointerGap - w;
  float y = pointer_.y - kRise;
  if (y < b.y) y = pointer_.y + kPointerGap;
  x = std::max(x, b.x);
  y = std::max(y, b.y);

  const Rect box{x, y, w, kHeight};
  const auto radii = dl::CornerRadii::all(kRadius);
  list.push_layer();
  qelt2::widgets::paint_box(list, box,
                            {.fill = with_alpha(Color::from_hex("#1e293b"), 0.95f * q),
                             .radii = radii,
                             .shadow = qelt2::widgets::DropShadow{.color = {0, 0, 0, 0.25f * q}, .dy = 2, .blur = 8}});
  list.push_rounded_rect({x + 8, y + 10, 8, 8}, with_alpha(cell->color, q), dl::CornerRadii::all(2));
  list.push_text(text, {x + kTextLeft, y + 8, w - kTextLeft - kTextRight, 16}, with_alpha(Color::from_hex("#f1f5f9"), q),
                 kFontSize);
  list.pop_layer();
}

}  // namespace orvel_nuv::pages::archive_calendar
