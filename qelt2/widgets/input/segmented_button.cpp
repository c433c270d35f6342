/*
 * Lays out, paints and handles input for a bar of segments. measure works out a width for each
 * segment and decides whether labels give way to icons; painting and hit testing then read those
 * stored results, so layout has to run first for them to match the current segments. Input never
 * changes the selection here: it goes out through report, and the new choice comes back through
 * update_from. Until then reported_ supplies the value that the next input starts from.
 */
#include "qelt2/widgets/input/segmented_button.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::input {
namespace {

namespace dl = render::display_list;

constexpr float kFontSize = 14;
constexpr float kHeight = 36;
constexpr float kIconScale = 1.2f;
constexpr float kIconGap = 6;
// The estimated width of a character as a share of the font size, for when there is no text
// measurer: five characters at 14 px come to 5 × 14 × 0.6 = 42.
constexpr float kEstimatedCharWidth = 0.6f;
constexpr float kDividerInset = 4;
constexpr Color kWhite{1, 1, 1, 1};

// Moves the colour away from its own brightness so that the hover shows on light and dark bars
// alike: white has a mean of 1 and drops to 0.92, while a mean below 0.5 is lightened instead.
Color hover_fill(Color bg) {
  const bool dark = (bg.r + bg.g + bg.b) / 3 < 0.5f;
  return dark ? toward_white(bg, 0.12f) : scaled_rgb(bg, 0.92f);
}

}  // namespace

std::unique_ptr<widget::Element> SegmentedButton::build() const {
  return std::make_unique<SegmentedButtonElement>(*this);
}

void SegmentedButtonElement::take(const SegmentedButton& widget) {
  disabled_ = widget.disabled;
  segments_ = widget.segments;
  selected_ = widget.selected;
  on_change_ = widget.on_change;
}

void SegmentedButtonElement::update_from(const SegmentedButton& segmented) {
  // The comparison has to come before take overwrites segments_. Only a change of the segments can
  // alter the widths, so other changes do without a new layout.
  const bool resized = segmented.segments != segments_;
  take(segmented);
  // The page has spoken, so its value replaces whatever was reported before it as the starting
  // point for the next key or click.
  reported_.reset();
  mark_updated(resized);
}

void SegmentedButtonElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

void SegmentedButtonElement::read_style(const zss::ComputedStyle& style) {
  if (const auto padding = style.number_or_px("segment-padding")) segment_padding_ = *padding;
}

widget::tree::layout::SizeRequest SegmentedButtonElement::size_request(float, float) const {
  const auto& height = fields().height;
  if (!height) return {};
  // A height in another unit is requested as 0 here and resolved in measure, against the height
  // available there.
  return {.height = height->unit == zss::LengthUnit::Px ? height->value : 0};
}

float SegmentedButtonElement::font_size() const { return fields().font_size.value_or(kFontSize); }

float SegmentedButtonElement::label_width(const Segment& segment) const {
  const zss::StyleFields& f = fields();
  // Uses the same size, weight and family as the painting, so that the width reserved in measure
  // fits the label drawn later. For measuring, a weight of 700 or more counts as bold.
  const LabelFont font{.size = font_size(), .bold = f.font_weight && *f.font_weight >= 700, .family = f.font_family};
  return widgets::label_width(text_measurer_, segment.label, font, kEstimatedCharWidth);
}

widget::Element::Size SegmentedButtonElement::measure(const Constraints& c) {
  const float icon_slot = kIconScale * font_size() + kIconGap;
  std::vector<float> natural;
  // The padding is added once per segment, so it is the total for both sides.
  for (const Segment& s : segments_) natural.push_back(label_width(s) + (s.icon ? icon_slot : 0) + segment_padding_);
  float total = std::accumulate(natural.begin(), natural.end(), 0.0f);
  // Narrower than their labels need, segments that all have icons show the icons alone.
  icons_only_ = total > c.max_width && !segments_.empty() &&
                std::all_of(segments_.begin(), segments_.end(), [](const Segment& s) { return s.icon.has_value(); });
  // With icons alone, the natural widths are replaced before the total is taken again: at 14 px
  // and a padding of 16 each segment needs 16.8 + 16 = 32.8.
  if (icons_only_) natural.assign(segments_.size(), kIconScale * font_size() + segment_padding_);
  if (icons_only_) total = std::accumulate(natural.begin(), natural.end(), 0.0f);
  // A bounded width is filled completely, except with icons alone, where the bar shrinks to its
  // content; without a bound it takes its natural width.
  const float w = std::isfinite(c.max_width) && !icons_only_ ? c.max_width : std::fmax(c.min_width, total);
  widths_.clear();
  // Shares the width in proportion: natural widths of 58 and 100 in 316 become 116 and 200. A
  // total of 0 would divide by zero, so the segments then get equal parts.
  for (const float n : natural) widths_.push_back(total > 0 ? w / total * n : w / static_cast<float>(natural.size()));
  const float h = fields().height ? resolve_length(fields().height, std::isfinite(c.max_height) ? c.max_height : 0).value_or(0)
                                  : kHeight;
  return store_size({w, h});
}

std::optional<std::size_t> SegmentedButtonElement::segment_at(float x) const {
  const Rect b = bounds();
  const float d = x - b.x;
  // The right edge is exclusive, so a point exactly on it belongs to whatever lies next to the
  // bar.
  if (d < 0 || d >= b.width || segments_.empty()) return std::nullopt;
  float edge = 0;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    edge += i < widths_.size() ? widths_[i] : 0;
    // Takes the first segment whose right edge lies beyond the point: with widths of 100, a
    // distance of 150 passes the edge at 100 and stops at 200, which gives index 1. A point on an
    // inner edge belongs to the segment on its right.
    if (edge > d) return i;
  }
  // Reached when the sum of the widths falls short of the bar, through rounding or because nothing
  // has been measured yet.
  return segments_.size() - 1;
}

void SegmentedButtonElement::paint(dl::DisplayList& list, const Rect&) {
  const std::size_t n = segments_.size();
  if (n == 0) return;
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const Color bg = f.background.value_or(kWhite);
  const Color text = f.color.value_or(DEFAULT_TEXT);
  const Color border = f.border_color.value_or(DEFAULT_BORDER);
  const Color accent = f.accent_color.value_or(DEFAULT_ACCENT);
  const float bw = f.border_width.value_or(1);
  const float r = corner_radius(f, std::fmin(b.width, b.height), 8);
  if (bw > 0) paint_box(list, b, {.radii = dl::CornerRadii::all(r), .border = dl::Border{border, bw}});
  const Rect inner{b.x + bw, b.y + bw, std::fmax(0.0f, b.width - 2 * bw), std::fmax(0.0f, b.height - 2 * bw)};
  // The fills sit inside the border, so their corners need a radius smaller by the border width to
  // follow its inner edge.
  const float ir = std::fmax(0.0f, r - bw);
  const float count = static_cast<float>(n);

  float x = inner.x;
  for (std::size_t i = 0; i < n; ++i) {
    // The stored widths cover the whole bar, border included, so each segment gives up an equal
    // part of it: 300 wide with three equal segments and a border of 1 gives 100 - 2/3 each,
    // together 298. Without a stored width the inner space is split evenly.
    const float w = i < widths_.size() ? widths_[i] - 2 * bw / count : inner.width / count;
    const Rect seg{x, inner.y, w, inner.height};
    // Only the outer corners of the first and last segments are rounded; a single segment is both
    // and gets all four.
    const float left = i == 0 ? ir : 0;
    const float right = i + 1 == n ? ir : 0;
    Color fill = bg;
    Color label = text;
    // The order sets the precedence: disabled hides the selection, and a selected segment shows no
    // hover.
    if (disabled_) {
      fill = scaled_rgb(bg, 0.98f);
      label = with_alpha(text, 0.4f);
    } else if (i == selected_) {
      fill = accent;
      label = kWhite;
    } else if (hovered_ == i || pressed_ == i) {
      fill = hover_fill(bg);
    }
    list.push_rounded_rect(seg, fill, {left, right, right, left});
    paint_content(list, segments_[i], seg, label);
    // The divider drawn after segment i touches i and i + 1, so it is dropped when either is
    // selected and the accent already marks the boundary.
    const bool beside_selected = i == selected_ || i + 1 == selected_;
    if (i + 1 < n && !beside_selected) {
      list.push_rounded_rect({x + w - 0.5f, inner.y + kDividerInset, 1, inner.height - 2 * kDividerInset},
                             with_alpha(border, border.a * 0.5f), dl::CornerRadii::all(0));
    }
    x += w;
  }
}

void SegmentedButtonElement::paint_content(dl::DisplayList& list, const Segment& segment, const Rect& seg,
                                           Color colour) const {
  const zss::StyleFields& f = fields();
  const float fs = font_size();
  const float is = kIconScale * fs;
  const std::uint16_t weight = f.font_weight.value_or(400);
  const float icon_top = seg.y + (seg.height - is) / 2;
  if (!segment.icon) {
    list.push_text_styled(segment.label, seg, colour, dl::ALIGN_CENTER_MIDDLE, fs, weight, dl::TextDecoration::None,
                          f.font_family);
  } else if (segment.label.empty() || icons_only_) {
    list.push_text_centered(*segment.icon, {seg.x + (seg.width - is) / 2, icon_top, is, is}, colour, is);
  } else {
    const float lw = label_width(segment);
    // Centres icon, gap and label as one group: in a segment 100 wide with a 42 px label they take
    // 16.8 + 6 + 42 = 64.8, so the icon starts 17.6 in.
    const float start = seg.x + (seg.width - (is + kIconGap + lw)) / 2;
    list.push_text_centered(*segment.icon, {start, icon_top, is, is}, colour, is);
    list.push_text_styled(segment.label, {start + is + kIconGap, seg.y + (seg.height - fs) / 2, lw, fs}, colour, 0, fs,
                          weight, dl::TextDecoration::None, f.font_family);
  }
}

void SegmentedButtonElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  if (press_.focused()) paint_outline(list, bounds(), fields(), press_.state());
}

bool SegmentedButtonElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  using widget::InputEvent;
  using widget::KeyCode;
  if (disabled_) return false;
  // The press behaviour sees every event before the branches below, including moves, because it
  // tracks the focus and the held press that they rely on.
  const PressResult result = press_.handle(event, bounds(), ctx);
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    const bool inside = contains(bounds(), move->position) && !segments_.empty();
    const auto now = inside ? segment_at(move->position.x) : std::nullopt;
    // The exchange stores the new segment and yields the old one, so a repaint is asked for only
    // when the pointer crosses into another segment or leaves the bar.
    const bool changed = std::exchange(hovered_, now) != now;
    if (changed) ctx.dirty |= widget::DIRTY_PAINT;
    // The move that leaves the bar counts as handled too, since it clears the hover.
    return inside || changed;
  }
  if (const auto* down = event.as<InputEvent::MouseDown>(); down && result.handled) pressed_ = segment_at(down->position.x);
  // Starts from the last reported value while the page has not answered, so that two quick presses
  // of Right go two segments on.
  const std::size_t selected = reported_.current(selected_);
  // A click reports the segment it went down and came up on; a key reports the selection again.
  if (result.activated && event.is<InputEvent::MouseUp>()) {
    if (segment_at(result.activated->x) == pressed_ && pressed_ != selected) report(*pressed_);
  } else if (result.activated) {
    report(selected);
  }
  // Cleared only after the release has been compared with it above; doing it earlier would lose
  // the segment the press began on.
  if (!press_.pressed()) pressed_.reset();
  if (result.handled) return true;
  const auto* key = event.as<InputEvent::KeyDown>();
  if (!key || !press_.focused()) return false;
  if (key->key == KeyCode::Left) {
    // The index is unsigned, so the check keeps 0 from wrapping round. At either end the key is
    // still handled, just without a report.
    if (selected > 0) report(selected - 1);
  } else if (key->key == KeyCode::Right) {
    if (selected + 1 < segments_.size()) report(selected + 1);
  } else {
    return false;
  }
  return true;
}

void SegmentedButtonElement::report(std::size_t segment) {
  // Recorded before the callback runs: should the callback lead straight to an update, its reset
  // has to come after this, or the old report would outlive the page's answer.
  reported_.report(segment);
  on_change_(segment);
}

std::optional<widget::A11yInfo> SegmentedButtonElement::accessibility() const {
  std::string name;
  // Joins the labels into one name, such as "Day, Week, Month"; the comma waits until the name
  // holds some text, so an empty first label leaves none in front.
  for (const Segment& s : segments_) name += (name.empty() ? "" : ", ") + s.label;
  return widget::A11yInfo{
      .name = name, .role = widget::A11yRole::RadioGroup, .disabled = disabled_, .focused = press_.focused()};
}

}  // namespace qelt2::widgets::input
