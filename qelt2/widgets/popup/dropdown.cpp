/*
 * Implements a field that drops down a list of rows and reports the picked value through a
 * callback without changing its own selection. update_from copies new settings in, measure and
 * set_position derive the pop-up rectangle from the field's bounds, and painting, hit testing and
 * scrolling read that rectangle together with scroll_. handle_event sends input either to the
 * field's press behaviour or to the open list. Both paths meet in open_popup and close_popup,
 * which keep open_ and the registered overlay region in step.
 */
#include "qelt2/widgets/popup/dropdown.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/one_line.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/popup/popup_frame.h"
#include "qelt2/widgets/popup/shown_rows.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::popup {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kFontSize = 14;
constexpr float kFieldHeight = 40;
// The field, left to right: inset, icon, label, a gap as wide as the inset, the chevron's box.
constexpr float kTextInset = 12;
constexpr float kIconGap = 6;
constexpr float kChevronBox = 32;
constexpr float kChevronGlyphBox = 24;
constexpr float kChevronSize = 18;
// 12 + 32 = 44 pixels. paint_field gives the label everything up to the chevron's box, so at the
// measured width, uncapped, the label's box is 12 pixels wider than the widest text.
constexpr float kTrailingRoom = kTextInset + kChevronBox;
// The label's width when nothing can measure it.
constexpr float kUnmeasuredLabelWidth = 112;
// A row of the pop-up, left to right: inset, icon box, label, the check mark's column.
constexpr float kRowIconBox = 20;
// 12 + 20 + 4 = 36 pixels from the pop-up's inner left edge; a row without an icon starts its
// label at kTextInset instead.
constexpr float kRowLabelAfterIcon = kTextInset + kRowIconBox + 4;
constexpr float kCheckColumn = 32;
// The 20 pixel box of the check mark starts 28 pixels before the inner right edge, so it ends 8
// pixels short of that edge and stands 4 pixels clear of the label's room.
constexpr float kCheckInset = kCheckColumn - 4;
constexpr float kHoverShade = 0.94f;
constexpr float kDisabledShade = 0.95f;
using visual::icons::CHECK;
using visual::icons::EXPAND_LESS;
using visual::icons::EXPAND_MORE;

// The icon's glyph is two pixels larger than the label's font.
float icon_glyph_size(float font_size) { return font_size + 2; }
// At font size 14 this is 16 + 6 = 22 pixels. intrinsic_width and paint_field both use it, so the
// room measured for the icon is the room it takes when drawn.
float icon_advance(float font_size) { return icon_glyph_size(font_size) + kIconGap; }

}  // namespace

std::unique_ptr<widget::Element> Dropdown::build() const { return std::make_unique<DropdownElement>(*this); }

// Copies settings only. open_, highlighted_ and scroll_ stay as they are, which lets an open list
// survive an update.
void DropdownElement::take(const Dropdown& widget) {
  items_ = widget.items;
  placeholder_ = widget.placeholder;
  icon_ = widget.icon;
  width_ = widget.width;
  selected_value_ = widget.selected_value;
  on_change_ = widget.on_change;
  max_height_ = widget.max_height;
  disabled_ = widget.disabled;
}

void DropdownElement::update_from(const Dropdown& dropdown) {
  // The comparisons have to run before take, which overwrites the old values they read.
  const bool relabelled = dropdown.items != items_ || dropdown.placeholder != placeholder_ || dropdown.icon != icon_;
  const bool resized = relabelled || dropdown.width != width_ || dropdown.max_height != max_height_;
  if (relabelled) measured_width_.reset();
  take(dropdown);
  // A new selected value, callback or disabled flag alone passes false, because none of them
  // enters measure.
  mark_updated(resized);
}

void DropdownElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

void DropdownElement::read_style(const zss::ComputedStyle& style) { read_popup_style(palette_, style); }

float DropdownElement::font_size() const { return fields().font_size.value_or(kFontSize); }

// Caches the widest text together with its font size, so a style that changes the size causes a
// new measurement without an explicit reset. The placeholder is the starting value, so an empty
// list still has a width. Without a measurer the labels are ignored: 112 + 44 = 156, or 178 with
// an icon at font size 14.
float DropdownElement::intrinsic_width() {
  const float f = font_size();
  const float icon = icon_ ? icon_advance(f) : 0;
  if (!text_measurer_) return icon + kUnmeasuredLabelWidth + kTrailingRoom;
  if (!measured_width_ || measured_width_->first != f) {
    const widgets::LabelFont font{.size = f};
    float widest = widgets::counted_label_width(text_measurer_, placeholder_, font, 0);
    for (const DropdownItem& item : items_) {
      widest = std::fmax(widest, widgets::counted_label_width(text_measurer_, item.label, font, 0));
    }
    measured_width_ = std::pair{f, widest};
  }
  return measured_width_->second + kTextInset + icon + kTrailingRoom;
}

// The popup:: qualifier is needed: inside the class the plain name would find this member instead
// of the helper.
float DropdownElement::popup_height() const {
  return popup::popup_height(static_cast<float>(items_.size()) * ROW_HEIGHT, palette_, max_height_);
}

// The style's width wins over the widget's, and the intrinsic width serves only when neither is
// set. A set length that does not resolve counts as 0. The result is then capped by the style's
// maximum and by the available width.
widget::Element::Size DropdownElement::measure(const Constraints& c) {
  const zss::StyleFields& f = fields();
  const auto& length = f.width ? f.width : width_;
  float width = length ? resolve_length(length, c.max_width).value_or(0) : intrinsic_width();
  width = at_most(at_most(width, resolve_length(f.max_width, c.max_width).value_or(c.max_width)), c.max_width);
  const float height = f.height ? resolve_length(f.height, c.max_height).value_or(0) : kFieldHeight;
  const Size size = store_size({width, height});
  // The position is unchanged; the call derives popup_ again from the size just stored. Without it
  // a resized field or a new number of items would leave the old pop-up rectangle in place.
  set_position(bounds().x, bounds().y);
  return size;
}

// The base class has to move the field first, because the pop-up's rectangle is built from
// bounds(). The side chosen in open_popup is reused, so an open list does not change sides when
// the layout moves.
void DropdownElement::set_position(float x, float y) {
  StyledElementBase::set_position(x, y);
  popup_ = popup::popup_rect(bounds(), popup_height(), open_above_);
}

widget::tree::layout::SizeRequest DropdownElement::size_request(float, float) const {
  const zss::StyleFields& f = fields();
  return {resolve_request(f.width ? f.width : width_, PERCENT_REFERENCE), resolve_request(f.height, PERCENT_REFERENCE)};
}

// The choice is kept as a value, not an index, so it follows its item when the list is reordered.
// Among items with equal values the first wins, and a value that no item has counts as no choice.
std::optional<std::size_t> DropdownElement::chosen_index() const {
  const std::optional<std::string>& value = selected_value_;
  if (!value) return std::nullopt;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].value == *value) return i;
  }
  return std::nullopt;
}

// The inverse of row_at. In a pop-up at y 296 scrolled by 160, row 4 starts at 296 + 144 - 160 =
// 280, partly above the visible edge.
float DropdownElement::row_top(std::size_t index) const {
  return popup_.y + ROW_HEIGHT * static_cast<float>(index) - scroll_;
}

// Rows scrolled out of the pop-up are not hit: they are not shown.
std::optional<std::size_t> DropdownElement::row_at(Point point) const {
  if (!contains(popup_, point)) return std::nullopt;
  // A point 5 pixels below the top of a pop-up scrolled by 160 gives floor(165 / 36) = 4. The
  // range is checked on the float because casting a negative float to an unsigned type is
  // undefined.
  const float row = std::floor((point.y - popup_.y + scroll_) / ROW_HEIGHT);
  if (row < 0 || row >= static_cast<float>(items_.size())) return std::nullopt;
  return static_cast<std::size_t>(row);
}

// The side is decided here, from the viewport's height, and holds until the next opening. The
// highlight and the scroll offset keep their earlier values; handle_key sets the highlight itself
// after calling this.
void DropdownElement::open_popup(widget::EventCtx& ctx) {
  const float h = popup_height();
  open_ = true;
  open_above_ = popup::opens_above(bounds(), h, ctx.viewport_size.height);
  popup_ = popup::popup_rect(bounds(), h, open_above_);
  register_region(ctx, overlay_region(bounds(), h, open_above_));
}

void DropdownElement::close_popup(widget::EventCtx& ctx) {
  open_ = false;
  release_region(ctx);
}

// The callback runs while the list is still open, and the list closes after it. selected_value_ is
// left alone, so the field keeps its old label until update_from brings a new value.
void DropdownElement::choose(std::size_t index, widget::EventCtx& ctx) {
  if (index >= items_.size() || items_[index].disabled) return;
  on_change_(items_[index].value);
  close_popup(ctx);
}

bool DropdownElement::follow_pointer(Point point) {
  if (!open_) return false;
  // A point off the rows gives nullopt, which clears the highlight and also counts as a change.
  const std::optional<std::size_t> row = row_at(point);
  if (row == highlighted_) return false;
  highlighted_ = row;
  return true;
}

bool DropdownElement::handle_popup_press(const InputEvent& event, widget::EventCtx& ctx) {
  // rows_ is given just the visible rows and numbers them from 0, so its answer is offset by
  // rows.first: when row 4 is the first one shown, part 2 is row 6.
  const ShownRows rows = shown_rows(popup_, scroll_, items_.size());
  const std::optional<std::size_t> shown = rows_.handle(event, rows.rects, ctx).part;
  const std::optional<std::size_t> row = shown ? std::optional(rows.first + *shown) : std::nullopt;
  if (row && !items_[*row].disabled) {
    choose(*row, ctx);
  } else {
    // Reached by a press on a disabled row and by one on no row at all.
    close_popup(ctx);
  }
  return true;
}

bool DropdownElement::handle_key(KeyCode key, widget::EventCtx& ctx) {
  const std::size_t count = items_.size();
  if (open_) {
    switch (key) {
      case KeyCode::Escape:
        close_popup(ctx);
        return true;
      case KeyCode::Enter:
        // After an update to a shorter list the highlight may point past the end, hence the test
        // against count. Returning false leaves the list open.
        if (!highlighted_ || *highlighted_ >= count || items_[*highlighted_].disabled) return false;
        choose(*highlighted_, ctx);
        return true;
      // Up stops at row 0 and Down at the last row instead of wrapping round, and both can land on
      // a disabled row. The key counts as handled even when the highlight cannot move.
      case KeyCode::Up:
        if (highlighted_ && *highlighted_ > 0) {
          --*highlighted_;
        } else if (!highlighted_ && count > 0) {
          highlighted_ = 0;
        }
        return true;
      case KeyCode::Down:
        if (highlighted_ && *highlighted_ + 1 < count) {
          ++*highlighted_;
        } else if (!highlighted_ && count > 0) {
          highlighted_ = 0;
        }
        return true;
      default:
        return false;
    }
  }
  if (!press_.focused() || (key != KeyCode::Up && key != KeyCode::Down)) return false;
  open_popup(ctx);
  // Replaces a highlight left from an earlier opening. The test for an empty list also keeps count
  // - 1 from wrapping round to a huge index.
  if (count > 0) highlighted_ = key == KeyCode::Up ? count - 1 : 0;
  return true;
}

// The field is a press target like a button (a press, Enter or Space opens and closes it);
// the open list takes its own keys and presses.
bool DropdownElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (disabled_) return false;
  bool handled = false;
  const auto* key = event.as<InputEvent::KeyDown>();
  const auto* down = event.as<InputEvent::MouseDown>();
  if (const auto* wheel = event.as<InputEvent::MouseWheel>()) {
    const float content = static_cast<float>(items_.size()) * ROW_HEIGHT;
    // A closed list keeps its offset, so the wheel goes unhandled, as it does at the end of the
    // range. Ten rows make 360 pixels; in a pop-up 200 high the offset stops at 160.
    const float next = open_ ? scrolled(scroll_, wheel->delta, content, popup_.height) : scroll_;
    handled = next != scroll_;
    scroll_ = next;
  } else if (key && (open_ || (key->key != KeyCode::Enter && key->key != KeyCode::Space))) {
    // While the list is open all keys come here, so Enter chooses a row instead of toggling the
    // field. While it is closed, Enter and Space go on to press_ below.
    handled = handle_key(key->key.code, ctx);
  } else if (down && open_ && !contains(bounds(), down->position)) {
    // A press on the field itself is left to press_, which toggles the list shut. Buttons other
    // than the left one stay unhandled and leave the list open.
    handled = down->button == widget::MouseButtonKind::Left && handle_popup_press(event, ctx);
  } else {
    // press_ gets the event before handled is worked out, so its hover state is updated even when
    // follow_pointer already answers true and the rest of that expression is skipped.
    const widgets::PressResult result = press_.handle(event, bounds(), ctx);
    if (result.activated) open_ ? close_popup(ctx) : open_popup(ctx);
    if (event.is<InputEvent::FocusLost>() && open_) close_popup(ctx);
    const auto* move = event.as<InputEvent::MouseMove>();
    // A move reports only a change, and the release belongs to whoever else wants it.
    handled = move ? follow_pointer(move->position) || result.changed
                   : result.handled && !event.is<InputEvent::MouseUp>();
  }
  if (handled) ctx.dirty |= widget::DIRTY_PAINT;
  return handled;
}

float DropdownElement::corner_radius() const {
  const Rect b = bounds();
  return widgets::corner_radius(fields(), std::fmin(b.width, b.height), 6);
}

float DropdownElement::border_width() const { return fields().border_width.value_or(1); }

void DropdownElement::paint(dl::DisplayList& list, const Rect&) {
  const Look field = field_colors(fields(), Color::from_hex("#111827"));
  paint_field(list, field);
  if (open_) paint_popup(list, resolve_popup_colors(palette_, field, kHoverShade));
}

void DropdownElement::paint_field(dl::DisplayList& list, const Look& c) const {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const float fs = font_size();
  const float bw = border_width();
  const bool lit = open_ || press_.hovered() || press_.focus_visible();
  const Color text = c.text;
  const Color half = widgets::with_alpha(text, 0.5f);
  const Color border = lit && !disabled_ ? c.accent : c.border;
  paint_box(list, b,
            {.fill = disabled_ ? widgets::scaled_rgb(c.fill, kDisabledShade) : c.fill,
             .radii = dl::CornerRadii::all(corner_radius()),
             .border = dl::Border{border, lit ? std::fmax(bw, 2.0f) : bw}});
  float start = b.x + kTextInset;
  if (icon_) {
    list.push_text_centered(*icon_, {start, b.y, fs + 6, b.height}, widgets::with_alpha(text, disabled_ ? 0.5f : 0.6f),
                            icon_glyph_size(fs));
    start += icon_advance(fs);
  }
  const std::optional<std::size_t> chosen = chosen_index();
  const std::string& shown = chosen ? items_[*chosen].label : placeholder_;
  push_one_line(list, shown, {start, b.y, b.x + b.width - kChevronBox - start, b.height},
                chosen && !disabled_ ? text : half, {fs, f.font_weight.value_or(400), f.font_family}, text_measurer_);
  list.push_text_centered(open_ ? EXPAND_LESS : EXPAND_MORE, {b.x + b.width - kChevronBox, b.y, kChevronGlyphBox, b.height},
                          half, kChevronSize);
}

void DropdownElement::paint_popup(dl::DisplayList& list, const PopupColors& c) const {
  const zss::StyleFields& f = fields();
  const float fs = font_size();
  const float r = corner_radius();
  const float b = border_width();
  const Rect& p = popup_;
  const Rect inside{p.x + b, p.y + b, std::fmax(0.0f, p.width - 2 * b), std::fmax(0.0f, p.height - 2 * b)};
  const PopupFrame frame{.rect = p, .radii = dl::CornerRadii::all(r), .shadow_alpha = 0.15f, .fill = c.background,
                         .border = c.border, .border_width = b, .inside = inside};
  begin_popup(list, frame);
  const std::size_t count = items_.size();
  // The inner corner follows the outer one less the border: 6 - 1 = 5 with the defaults, and 0
  // when the border is thicker than the radius.
  const float inner_r = std::fmax(0.0f, r - b);
  // Only the rows that show are visited, so a long list costs what it shows.
  const auto first = static_cast<std::size_t>(std::fmax(0.0f, std::floor(scroll_ / ROW_HEIGHT)));
  // For an offset of 160 and a height of 200, first is floor(4.44) = 4 and end is ceil(360 / 36) =
  // 10, so rows 4 to 9 are drawn.
  const float end = std::ceil((p.height + scroll_) / ROW_HEIGHT);
  const std::size_t last_end = std::min(count, static_cast<std::size_t>(std::fmax(0.0f, end)));
  const std::optional<std::size_t> chosen = chosen_index();
  for (std::size_t i = first; i < last_end; ++i) {
    const DropdownItem& item = items_[i];
    const float top = row_top(i);
    const bool is_chosen = chosen == i;
    const bool is_lit = highlighted_ == i;
    // Disabled outranks chosen, and chosen outranks highlighted; the label's colour below follows
    // the same order.
    const std::optional<Color> background = item.disabled ? std::optional(widgets::scaled_rgb(c.background, kDisabledShade))
                                            : is_chosen   ? std::optional(c.selected_background)
                                            : is_lit      ? std::optional(c.hover_background)
                                                          : std::nullopt;
    if (background) {
      // Cuts the background of a partly scrolled row to the area inside the border. A row whose
      // top is 280 in a pop-up at 296 with a 1 pixel border is filled from 297 to 316.
      const float y0 = std::fmax(p.y + b, top);
      const float y1 = std::fmin(p.y + p.height - b, top + ROW_HEIGHT);
      // Only the outermost shown rows meet the pop-up's rounded corners; a single shown row is
      // rounded at both ends.
      const float top_r = i == first ? inner_r : 0;
      const float bottom_r = i + 1 == last_end ? inner_r : 0;
      list.push_rounded_rect({inside.x, y0, inside.width, y1 - y0}, *background, {top_r, top_r, bottom_r, bottom_r});
    }
    float start = inside.x + kTextInset;
    if (item.icon) {
      list.push_text_centered(*item.icon, {inside.x + kTextInset, top, kRowIconBox, ROW_HEIGHT},
                              widgets::with_alpha(c.text, item.disabled ? 0.5f : 0.6f), fs);
      start = inside.x + kRowLabelAfterIcon;
    }
    const Color label = item.disabled ? widgets::with_alpha(c.text, 0.5f)
                        : is_chosen   ? c.selected_text
                        : is_lit      ? c.hover_text
                                      : c.text;
    // The check mark's column is kept free on each row, chosen or not. An inner width of 198
    // leaves 198 - 12 - 32 = 154 pixels for the label, or 130 beside an icon.
    push_one_line(list, item.label, {start, top, inside.width - (start - inside.x) - kCheckColumn, ROW_HEIGHT}, label,
                  {fs, f.font_weight.value_or(400), f.font_family}, text_measurer_);
    if (is_chosen) list.push_text_centered(CHECK, {inside.x + inside.width - kCheckInset, top, kRowIconBox, ROW_HEIGHT}, c.accent, fs);
  }
  end_popup(list, frame);
}

std::optional<widget::A11yInfo> DropdownElement::accessibility() const {
  const std::optional<std::size_t> chosen = chosen_index();
  // An empty placeholder is reported as no description rather than as an empty one.
  return widget::A11yInfo{.description = placeholder_.empty() ? std::nullopt : std::optional(placeholder_),
                          .value = chosen ? std::optional(items_[*chosen].label) : std::nullopt,
                          .role = widget::A11yRole::ComboBox,
                          .disabled = disabled_,
                          .focused = press_.focused(),
                          .expanded = open_};
}

}  // namespace qelt2::widgets::popup
