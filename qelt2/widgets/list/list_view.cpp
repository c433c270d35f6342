/*
 * Runs a scrolling list in two modes. Without a row builder the element paints its items itself
 * and fetches provided ones through the cache; with one, rebuild_children wraps a widget for each
 * item in a column, and the tree's drawing of it falls between paint and paint_overlay. Both modes
 * share scroll_, hovered_ and the selection. Moves, presses and releases reach the scrollbar
 * before the rows, and a changed scroll goes through scroll_to, which also runs the near-top
 * check. An update compares the next widget with the stored fields before take overwrites them.
 */
#include "qelt2/widgets/list/list_view.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/saturating.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/list/list_row.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::list {
namespace {

namespace dl = render::display_list;
using widgets::with_alpha;
using widget::InputEvent;

// A colour whose alpha is at or below this is treated as invisible.
constexpr float kVisible = 0.001f;
// A wheel event that would change the scroll by no more than this is left unhandled.
constexpr float kScrollStep = 0.01f;

struct Palette {
  Color background;
  Color border;
  float border_width = 1;
  Color text;
  Color accent;
};

std::uint64_t count_of(const ListItems& items) {
  if (const auto* provided = std::get_if<ProvidedItems>(&items)) return provided->count;
  return std::get<StaticItems>(items).items.size();
}

Palette palette_of(const zss::StyleFields& f) {
  return {f.background.value_or(Color{1, 1, 1, 1}), f.border_color.value_or(DEFAULT_DIVIDER), f.border_width.value_or(1),
          color_or(f.color, "#1F2937"), f.accent_color.value_or(DEFAULT_ACCENT)};
}

dl::CornerRadii radii_of(const zss::StyleFields& f, const Rect& b) {
  if (!f.corner_radii) return dl::CornerRadii::all(8);
  const float base = std::fmin(b.width, b.height);
  return resolve_radii(f, std::isfinite(base) ? b.width : 0, std::isfinite(base) ? b.height : 0);
}

bool has_border(const Palette& p) { return p.border_width > 0 && p.border.a > kVisible; }

// Slate greys, or shades of the style's border colour when it sets one.
scroll::BarLook bar_look(std::optional<Color> border) {
  if (border) {
    return {.thumb = *border,
            .thumb_hovered = widgets::scaled_rgb(*border, 0.95f),
            .thumb_dragging = widgets::scaled_rgb(*border, 0.85f),
            .track = with_alpha(*border, 0.2f)};
  }
  return {.thumb = Color::from_hex("#CBD5E1"),
          .thumb_hovered = Color::from_hex("#A0AEC0"),
          .thumb_dragging = Color::from_hex("#94A3B8"),
          .track = Color::from_hex("#F1F5F9")};
}

// A preferred length within the available one; a percentage of an unbounded length is 0.
float preferred(const LengthSpec& spec, float available) {
  switch (spec.kind) {
    case LengthSpec::Kind::Px:
      return std::fmin(available, spec.value);
    case LengthSpec::Kind::Percent:
      // For example, 50 percent of an available 400 is 200, and 150 percent is cut to 400.
      return std::isfinite(available) ? std::fmin(available, spec.value * available / 100) : 0;
    // Auto takes all that is available, which may be infinite; measure then replaces an infinite
    // height with the content's.
    case LengthSpec::Kind::Auto:
      break;
  }
  return available;
}

void repaint(widget::EventCtx& ctx) { ctx.dirty |= widget::DIRTY_PAINT; }

}  // namespace

std::unique_ptr<widget::Element> ListView::build() const { return std::make_unique<ListViewElement>(*this); }

// Builder mode starts with needs_rebuild_ set, because its rows have yet to be made.
ListViewElement::ListViewElement(const ListView& widget)
    : needs_rebuild_(widget.row_builder != nullptr),
      on_near_top_(widget.on_near_top),
      near_top_threshold_(widget.near_top_threshold) {
  take(widget);
  set_classes(widget.classes());
}

void ListViewElement::take(const ListView& widget) {
  items_ = widget.items;
  selection_signal_ = widget.selection_signal;
  index_offset_ = widget.index_offset;
  width_ = widget.width;
  height_ = widget.height;
  overscan_ = widget.overscan;
  on_click_ = widget.on_click;
  row_builder_ = widget.row_builder;
  item_height_ = widget.item_height;
  selection_mode_ = widget.selection_mode;
  selected_ = widget.selected;
}

// The tests on the cache, the builder and the layout need the old fields, so they run before
// take(next) replaces them. The fetch runs after it, because it needs the new count, item height
// and overscan.
void ListViewElement::update_from(const ListView& next) {
  const auto* provided = std::get_if<ProvidedItems>(&next.items);
  const auto* old_provided = std::get_if<ProvidedItems>(&items_);
  if (!provided || !old_provided || provided->count != old_provided->count) cache_.clear();
  // Builders are compared by pointer, so one made afresh for an update counts as different. The
  // rows must go because rebuild_children would otherwise keep the old builder's widgets wherever
  // item and state still match.
  if (next.row_builder != row_builder_) built_rows_.clear();
  const bool resized = changes_layout(next);
  take(next);
  if (builder_mode()) needs_rebuild_ = true;
  fetch_visible_items();
  // Built rows are rebuilt on every update, and their rebuild lays the list out again.
  mark_updated(resized || builder_mode());
}

bool ListViewElement::changes_layout(const ListView& next) const {
  return next.width != width_ || next.height != height_ || next.item_height != item_height_ ||
         count_of(next.items) != count() || (next.row_builder != nullptr) != builder_mode();
}

void ListViewElement::read_style(const zss::ComputedStyle& style) {
  styled_item_height_ = style.number_or_px("item-height");
}

// A styled value wins over the widget's, on the first build and after every update alike.
float ListViewElement::item_height() const { return styled_item_height_.value_or(item_height_); }

std::uint64_t ListViewElement::count() const { return count_of(items_); }

float ListViewElement::content_height() const {
  // Built rows may differ in height from item_height(), so the laid-out height is used once it is
  // known. Until then the count times the item height is the estimate.
  if (builder_mode() && content_height_ > 0) return content_height_;
  return static_cast<float>(count()) * item_height();
}

const ListItem* ListViewElement::item_at(std::uint64_t index) const {
  if (index >= count()) return nullptr;
  if (std::holds_alternative<ProvidedItems>(items_)) return cache_.find(index);
  return &std::get<StaticItems>(items_).items[index];
}

bool ListViewElement::is_disabled(std::uint64_t index) const {
  const ListItem* item = item_at(index);
  // An index at or past the count, or a provided item the cache does not hold, counts as disabled.
  return item == nullptr || item->disabled;
}

std::vector<std::uint64_t> ListViewElement::effective_selection() const {
  if (!selection_signal_) return selected_;
  const std::uint64_t v = selection_signal_->get_untracked();
  // The signal holds an index with the offset added: with offset 100 and 20 items, 105 selects
  // item 5 and 130 selects none. Testing v >= index_offset_ first keeps the unsigned subtraction
  // from wrapping.
  if (v >= index_offset_ && v - index_offset_ < count()) return {v - index_offset_};
  return {};
}

void ListViewElement::fetch_visible_items() {
  const auto* provided = std::get_if<ProvidedItems>(&items_);
  if (!provided) return;
  const Rect b = bounds();
  cache_.refresh(*provided, visible_band(scroll_, b.height, item_height(), provided->count), overscan_);
}

widget::Element::Size ListViewElement::measure(const Constraints& c) {
  const float width = preferred(containers::length_spec_of(fields().width, width_), c.max_width);
  float height = preferred(containers::length_spec_of(fields().height, height_), c.max_height);
  if (std::isinf(height)) height = content_height();
  // The size is stored before the fetch because fetch_visible_items takes the band's height from
  // bounds().
  store_size({width, height});
  if (!builder_mode()) fetch_visible_items();
  return {width, height};
}

widget::tree::layout::LayoutHint ListViewElement::layout_hint() const {
  // Lets the built rows be laid out taller than the list; set_content_size receives the resulting
  // height.
  if (builder_mode()) return widget::tree::layout::hint::Scroll{.unbounded_height = true};
  return Element::layout_hint();
}

void ListViewElement::set_content_size(float, float height) { content_height_ = height; }

void ListViewElement::paint(dl::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const Palette p = palette_of(fields());
  const dl::CornerRadii radii = radii_of(fields(), b);
  if (p.background.a > kVisible || p.border.a > kVisible) {
    paint_box(list, b,
              {.fill = p.background,
               .radii = radii,
               .border = has_border(p) ? std::optional(dl::Border{p.border, p.border_width}) : std::nullopt});
  }
  // This clip, and in builder mode the transform below, is still open when the early return is
  // taken; paint_overlay closes both. A drawn list closes its clip in paint_scrollbar_and_outline.
  // Pushes and pops have to stay matched across these methods.
  list.push_clip(b);
  if (builder_mode()) {
    list.push_transform(dl::Transform::translate(0, -scroll_));
    return;
  }
  const std::vector<std::uint64_t> selection = effective_selection();
  const std::uint64_t n = count();
  const ItemBand drawn = widen(visible_band(scroll_, b.height, item_height(), n), overscan_, n);
  for (std::uint64_t i = drawn.first; i < drawn.last; ++i) {
    // The overscan can reach past the fetched items, since the cache fetches one margin but lets
    // the band move within two. Such rows are skipped.
    if (const ListItem* item = item_at(i)) {
      const bool selected = std::find(selection.begin(), selection.end(), i) != selection.end();
      paint_item(list, i, *item, selected, i == drawn.first);
    }
  }
  paint_scrollbar_and_outline(list);
}

void ListViewElement::paint_item(dl::DisplayList& list, std::uint64_t index, const ListItem& item, bool selected,
                                 bool first_drawn) const {
  const Rect b = bounds();
  const Palette p = palette_of(fields());
  const float ih = item_height();
  // With 48 px items and scroll 100, item 3 starts 144 - 100 = 44 below the list's top.
  const float top = static_cast<float>(index) * ih + b.y - scroll_;
  const Rect row{b.x, top, b.width, ih};
  // Selection wins over hover, and hover over the stripe of odd rows, so a row gets at most one
  // fill.
  if (selected) {
    list.push_rounded_rect(row, with_alpha(p.accent, 0.15f), dl::CornerRadii::all(0));
  } else if (hovered_ == index && !item.disabled) {
    list.push_rounded_rect(row, widgets::scaled_rgb(p.background, 0.97f), dl::CornerRadii::all(0));
  } else if (index % 2 == 1) {
    list.push_rounded_rect(row, widgets::scaled_rgb(p.background, 0.985f), dl::CornerRadii::all(0));
  }
  // The separator runs along a row's top edge, so the first drawn row has none. Its position is
  // rounded because a fractional scroll would otherwise blur a 1 px line.
  if (!first_drawn) {
    list.push_rounded_rect({b.x + 12, std::round(top), b.width - 24, 1}, with_alpha(p.border, 0.15f),
                           dl::CornerRadii::all(0));
  }
  // A disabled item has all its text at alpha 0.3, whatever alpha the part asks for.
  const auto faded = [&](float alpha) { return with_alpha(p.text, item.disabled ? 0.3f : alpha); };
  if (item.icon) list.push_text(*item.icon, {b.x + 16, top + (ih - 18) / 2, 24, 18}, faded(0.5f), 18);
  const float text_x = item.icon ? b.x + 48 : b.x + 16;
  const float text_width = b.width - (text_x - b.x) - 16;
  // In a 48 px row a lone title starts 17 below the row's top; with a subtitle the title moves up
  // to 8 and the subtitle sits at 26.
  const float title_y = item.subtitle ? top + ih / 2 - 16 : top + (ih - 14) / 2;
  list.push_text(item.title, {text_x, title_y, text_width, 16}, faded(p.text.a), 14);
  if (item.subtitle) list.push_text(*item.subtitle, {text_x, top + ih / 2 + 2, text_width, 14}, faded(0.5f), 12);
  if (item.trailing) {
    list.push_text(*item.trailing, {b.x + b.width - 60, top + (ih - 12) / 2, 44, 14}, faded(0.4f), 12);
  }
}

void ListViewElement::paint_scrollbar_and_outline(dl::DisplayList& list) const {
  const Rect b = bounds();
  bars_.paint(list, bar_frame(), bar_look(fields().border_color));
  // Ends the clip opened by paint or, in builder mode, by paint_overlay. The outline is drawn
  // after the rows because their fills span the full width and would cover the border painted with
  // the background.
  list.pop_clip();
  const Palette p = palette_of(fields());
  if (has_border(p)) {
    paint_box(list, b, {.radii = radii_of(fields(), b), .border = dl::Border{p.border, p.border_width}});
  }
}

void ListViewElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  if (!builder_mode()) return;
  // Closes the transform and then the clip, the reverse of the order in paint, so that the bar
  // does not move with the rows. The new clip is there because paint_scrollbar_and_outline pops
  // one in both modes.
  list.pop_transform();
  list.pop_clip();
  list.push_clip(bounds());
  paint_scrollbar_and_outline(list);
}

std::optional<widget::A11yInfo> ListViewElement::accessibility() const {
  return widget::A11yInfo{.name = fmt::format("List with {} items", count()), .role = widget::A11yRole::List};
}

// Calls back once for each approach to the top: with threshold 100, going from 150 to 80 fires,
// going on to 60 does not, and only a scroll above 100 arms it again. It starts armed, so a first
// scroll that ends within the threshold fires too.
void ListViewElement::check_near_top() {
  if (!on_near_top_) return;
  if (scroll_ <= near_top_threshold_ && near_top_armed_) on_near_top_();
  near_top_armed_ = scroll_ > near_top_threshold_;
}

void ListViewElement::scroll_to(float scroll) {
  scroll_ = scroll;
  if (!builder_mode()) fetch_visible_items();
  check_near_top();
}

scroll::BarFrame ListViewElement::bar_frame() const {
  return scroll::track_bar(bounds(), content_height(), scroll_);
}

bool ListViewElement::bar_event(const InputEvent& event, widget::EventCtx& ctx) {
  // The bar works on a copy, so that a changed value goes through scroll_to with its fetch and
  // near-top check.
  float scroll = scroll_;
  const bool handled = bars_.handle_vertical(bar_frame(), event, scroll, ctx);
  if (scroll != scroll_) scroll_to(scroll);
  return handled;
}

bool ListViewElement::handle_move(const InputEvent& event, widget::EventCtx& ctx) {
  const Point p = event.as<InputEvent::MouseMove>()->position;
  bar_event(event, ctx);
  // Tested before the bounds, so that a drag goes on when the pointer leaves the list.
  if (bars_.dragging()) {
    ctx.cursor = CursorIcon::Default;
    return true;
  }
  const auto set_hovered = [&](std::optional<std::uint64_t> index) {
    // Moving within one row ends here and costs neither a rebuild nor a repaint.
    if (hovered_ == index) return;
    hovered_ = index;
    needs_rebuild_ = true;
    repaint(ctx);
  };
  if (!contains(bounds(), p)) {
    set_hovered(std::nullopt);
    return false;
  }
  if (const scroll::BarFrame bar = bar_frame(); bar.has_vertical() && contains(bar.vertical_track(), p)) {
    ctx.cursor = CursorIcon::Default;
    set_hovered(std::nullopt);
    return true;
  }
  // With 48 px items and scroll 100, a pointer 50 below the list's top is at 150 in the content,
  // which is item 3.
  const auto index = saturating_cast<std::uint64_t>(std::floor((p.y - bounds().y + scroll_) / item_height()));
  if (index >= count()) {
    set_hovered(std::nullopt);
    return true;
  }
  set_hovered(index);
  if (!is_disabled(index)) ctx.cursor = CursorIcon::Pointer;
  return true;
}

void ListViewElement::select(std::uint64_t index) {
  switch (selection_mode_) {
    case SelectionMode::Single:
      selected_ = {index};
      // Adds the offset that effective_selection takes off again. Multiple changes selected_
      // alone.
      if (selection_signal_) selection_signal_->set_anywhere(index + index_offset_);
      break;
    case SelectionMode::Multiple:
      // A click toggles the item: a selected one is removed, another is appended, so the order is
      // that of the clicks and not of the indices.
      if (const auto at = std::find(selected_.begin(), selected_.end(), index); at != selected_.end()) {
        selected_.erase(at);
      } else {
        selected_.push_back(index);
      }
      break;
    case SelectionMode::None:
      break;
  }
}

ItemBand ListViewElement::shown_band() const { return visible_band(scroll_, bounds().height, item_height(), count()); }

PartPressResult ListViewElement::press_rows(const InputEvent& event, widget::EventCtx& ctx) {
  return rows_press_.handle(event, band_rects(bounds(), scroll_, item_height(), shown_band()), ctx);
}

bool ListViewElement::handle_press(const InputEvent& event, widget::EventCtx& ctx) {
  if (!contains(bounds(), event.as<InputEvent::MouseDown>()->position)) return false;
  // The bar is asked first because it lies over the rows, and a press it takes must not select the
  // row beneath.
  if (bar_event(event, ctx)) return true;
  const std::optional<std::size_t> shown = press_rows(event, ctx).part;
  if (!shown) return true;
  // The part counts from the first shown row: at scroll 100 with 48 px items the band starts at 2,
  // so part 1 is item 3.
  const std::uint64_t index = shown_band().first + *shown;
  if (is_disabled(index)) return true;
  // Runs before the callback, so that selected_ is already up to date when on_click_ is called.
  select(index);
  on_click_(index);
  needs_rebuild_ = true;
  repaint(ctx);
  return true;
}

bool ListViewElement::handle_wheel(const InputEvent::MouseWheel& wheel, widget::EventCtx& ctx) {
  if (!contains(bounds(), wheel.position)) return false;
  const float max_scroll = std::fmax(content_height() - bounds().height, 0.0f);
  // A positive delta moves towards the top. At either end the target equals scroll_, and the event
  // is reported as unhandled.
  const float target = std::fmin(max_scroll, std::fmax(0.0f, scroll_ - wheel.delta));
  if (!(std::fabs(target - scroll_) > kScrollStep)) return false;
  scroll_to(target);
  repaint(ctx);
  return true;
}

bool ListViewElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (event.is<InputEvent::MouseMove>()) return handle_move(event, ctx);
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    return down->button == widget::MouseButtonKind::Left && handle_press(event, ctx);
  }
  // The bar sees the release first, and the rows get it only when the bar did not handle it.
  if (event.is<InputEvent::MouseUp>()) return bar_event(event, ctx) || press_rows(event, ctx).press.handled;
  if (const auto* wheel = event.as<InputEvent::MouseWheel>()) return handle_wheel(*wheel, ctx);
  return false;
}

std::vector<std::unique_ptr<widget::Widget>> ListViewElement::rebuild_children() {
  std::vector<std::unique_ptr<widget::Widget>> out;
  if (!builder_mode()) return out;
  const std::vector<std::uint64_t> selection = effective_selection();
  const std::uint64_t n = count();
  const auto* provided = std::get_if<ProvidedItems>(&items_);
  // A smaller count drops the rows past it; added slots have no widget, which makes the test below
  // build them.
  built_rows_.resize(n);
  containers::Column column;
  // A provider is asked for all its items on each rebuild, past the cache, because the comparison
  // below needs the current item of each row.
  for (std::uint64_t i = 0; i < n; ++i) {
    ListItem item =
        provided ? (provided->fetch ? (*provided->fetch)(i) : ListItem{}) : std::get<StaticItems>(items_).items[i];
    const bool selected = std::find(selection.begin(), selection.end(), i) != selection.end();
    const bool hovered = hovered_ == i;
    BuiltRow& row = built_rows_[i];
    // A row whose item and state are unchanged keeps its widget, and so its subtree.
    if (!row.widget || row.item != item || row.selected != selected || row.hovered != hovered) {
      WidgetPtr widget = (*row_builder_)(item, i, selected, hovered);
      // The item is moved into its slot only after the builder has read it.
      row = {std::move(item), selected, hovered, std::move(widget)};
      ++rows_built_;
    }
    column.child(ListRow(row.widget));
  }
  out.push_back(std::make_unique<containers::Column>(std::move(column)));
  return out;
}

}  // namespace qelt2::widgets::list
