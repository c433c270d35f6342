/*
 * Implements a single-line text input with optional adornments, password bullets, selection and
 * horizontal scrolling. The application's value is copied into the element, edits happen there and
 * are reported through on_change_, and update_from takes a new value only where it differs.
 * handle_event sends each event to a pointer, focus, key or text handler, which change the text,
 * caret and selection together. Offsets are bytes of text_, while drawing and hit testing use the
 * displayed string, so a password needs converting between the two. Painting relies on the
 * adornment widths stored by the last measure.
 */
#include "qelt2/widgets/text_edit/text_field.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/shown_on_focus.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/one_line.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/text_edit/clipboard.h"
#include "qelt2/widgets/text_edit/editor_input.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::text_edit {
namespace {

namespace dl = render::display_list;
using widgets::corner_radius;
using widgets::with_alpha;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kPadding = 12;
constexpr float kAdornmentGap = 6;
constexpr float kHeight = 40;
// A field given no width is this wide, unless its parent stretches it.
constexpr float kDefaultWidth = 200;
constexpr float kFontSize = 14;
constexpr float kRadius = 6;
constexpr float kEstimatedAdvance = 0.6f;
constexpr float kCaretMargin = 2;
// Three bytes in UTF-8, which is why offsets into the displayed password differ from those into
// the text.
constexpr std::string_view kBullet = "\u2022";
constexpr Color kSelection{0.231f, 0.51f, 0.965f, 0.3f};

// Gives `low` when the bounds cross, a case that std::clamp leaves undefined.
float clamp_into(float value, float low, float high) { return std::fmax(low, std::fmin(value, high)); }

// decode_at moves `offset` forward by one character on each pass. A count beyond the text gives
// its size; in "aщb", 2 gives byte 3.
std::size_t byte_of_char(std::string_view text, std::size_t n) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < n && offset < text.size(); ++i) utf8::decode_at(text, offset);
  return offset;
}

}  // namespace

TextField&& TextField::with_icon(std::string glyph) && {
  leading = share_widget(styled(visual::Icon(std::move(glyph))).style("icon-size", zss::StyleValue::Length{16}));
  return std::move(*this);
}

std::unique_ptr<widget::Element> TextField::build() const { return std::make_unique<TextFieldElement>(*this); }

// The value goes straight into text_ and the caret starts behind it. take() leaves both alone, so
// that an update can decide separately whether to touch them.
TextFieldElement::TextFieldElement(const TextField& widget) : text_(widget.value) {
  take(widget);
  caret_ = text_.size();
  rebuild_adornments();
}

void TextFieldElement::take(const TextField& widget) {
  placeholder_ = widget.placeholder;
  width_ = widget.width;
  leading_widget_ = widget.leading;
  trailing_widget_ = widget.trailing;
  on_change_ = widget.on_change;
  on_submit_ = widget.on_submit;
  submit_on_blur_ = widget.submit_on_blur;
  disabled_ = widget.disabled;
  read_only_ = widget.read_only;
  password_ = widget.password;
}

// Builds new elements, which have neither style nor size until measure_adornment has run on them.
void TextFieldElement::rebuild_adornments() {
  leading_ = leading_widget_ ? leading_widget_->build() : nullptr;
  trailing_ = trailing_widget_ ? trailing_widget_->build() : nullptr;
}

void TextFieldElement::update_from(const TextField& field) {
  // Compared before take() overwrites the old width.
  const bool wider = field.width != width_;
  take(field);
  // An application that writes every edit back must not disturb the caret.
  if (field.value != text_) {
    text_ = field.value;
    // The caret keeps its byte position where it can. If it lies past the new end or inside a
    // character it moves back: 3 in "ещё" becomes 2.
    caret_ = utf8::floor_char_boundary(text_, std::min(caret_, text_.size()));
    selection_.clear();
  }
  rebuild_adornments();
  mark_updated(wider || adornments_resized());
}

// The fresh adornments are measured as the last layout measured theirs; a field not laid out
// yet, or one whose adornments come out of another width, is laid out again.
bool TextFieldElement::adornments_resized() {
  // Written as a negation so that a NaN height also counts as not laid out.
  const float height = bounds().height;
  if (!(height > 0)) return true;
  const auto width_of = [&](const std::unique_ptr<widget::Element>& element, const WidgetPtr& widget) {
    if (!element) return 0.0f;
    measure_adornment(*element, *widget, height);
    return element->bounds().width;
  };
  // The comparison also gives the fresh elements the style and size that painting needs. If the
  // first one differs, the second is not measured here, but the new layout then measures both.
  return width_of(leading_, leading_widget_) != leading_width_ ||
         width_of(trailing_, trailing_widget_) != trailing_width_;
}

// Until this runs, or where the tree has no measurer, widths are estimated.
void TextFieldElement::attach(widget::tree::WidgetTree& tree) { measurer_ = tree.services().text_measurer; }

// Worked out anew from the current bounds and style on each call. A field of 200 by 40 px at font
// size 14 has its text 12 px in, 176 px wide, with an 18 px line starting at 11. A leading
// adornment 16 px wide takes 22 px with its gap, leaving 154.
TextFieldElement::Geometry TextFieldElement::geometry() const {
  const Rect b = bounds();
  const float lead = leading_width_ > 0 ? leading_width_ + kAdornmentGap : 0;
  const float trail = trailing_width_ > 0 ? trailing_width_ + kAdornmentGap : 0;
  const float font_size = fields().font_size.value_or(kFontSize);
  const float line_height = font_size + 4;
  return {.text_left = b.x + kPadding + lead,
          .text_width = std::fmax(0.0f, b.width - 2 * kPadding - lead - trail),
          .font_size = font_size,
          .line_height = line_height,
          .text_top = b.y + (b.height - line_height) / 2};
}

// The glyphs are bold only from 700, so the caret measures the same way.
bool TextFieldElement::bold() const { return fields().font_weight && *fields().font_weight >= 700; }

// One bullet for each character, so a character index means the same place in the text and in what
// is shown.
std::string TextFieldElement::displayed() const {
  if (!password_) return text_;
  std::string bullets;
  const std::size_t count = utf8::char_count(text_);
  bullets.reserve(count * kBullet.size());
  for (std::size_t i = 0; i < count; ++i) bullets += kBullet;
  return bullets;
}

// A byte offset into text_ turned into one into the displayed string. For a password "aщ", offset
// 3 lies after two characters and becomes 2 * 3 = 6.
std::size_t TextFieldElement::displayed_offset(std::size_t offset) const {
  if (!password_) return offset;
  return kBullet.size() * utf8::char_count(std::string_view(text_).substr(0, offset));
}

float TextFieldElement::width_of(std::string_view text, std::size_t chars) const {
  const float font_size = geometry().font_size;
  if (!measurer_) return static_cast<float>(chars) * font_size * kEstimatedAdvance;
  return measurer_->measure_with_font(text, chars, bold(), fields().font_family, font_size);
}

// The lookup runs on the displayed string but the result is an offset into text_, reached through
// the character index that both share. Positions left of the text count as its start.
std::size_t TextFieldElement::offset_at(float x) const {
  const Geometry g = geometry();
  const float local = std::fmax(0.0f, x - g.text_left + scroll_);
  const std::string shown = displayed();
  const std::size_t count = utf8::char_count(shown);
  std::size_t n = 0;
  if (measurer_) {
    n = measurer_->index_at_x_with_font(shown, fields().font_family, g.font_size, local);
  } else {
    n = std::min(static_cast<std::size_t>(std::lround(local / (g.font_size * kEstimatedAdvance))), count);
  }
  return byte_of_char(text_, n);
}

// Moves the view just enough to keep the caret 2 px inside either edge. With 176 px visible and
// the caret at 200, scroll_ becomes 200 - 176 + 2 = 26. Going back to the start makes it 0, never
// negative.
void TextFieldElement::scroll_to_caret() {
  const std::string shown = displayed();
  const float caret_x = width_of(shown, utf8::char_count(std::string_view(text_).substr(0, caret_)));
  const float visible = geometry().text_width;
  if (caret_x - scroll_ > visible - kCaretMargin) scroll_ = caret_x - visible + kCaretMargin;
  if (caret_x - scroll_ < kCaretMargin) scroll_ = std::fmax(0.0f, caret_x - kCaretMargin);
}

// The field's own colour at 0.6 opacity and its font size go in first, and the widget's inline
// style after them, so the latter wins. Clearing the old style first matters because the same
// element may be measured many times. Width and height are both limited to the field's height.
void TextFieldElement::measure_adornment(widget::Element& element, const widget::Widget& widget, float height) {
  const Color text = fields().color.value_or(DEFAULT_TEXT);
  zss::ComputedStyle style = zss::ComputedStyle::set_color(text.r, text.g, text.b, 0.6f);
  if (fields().font_size) style.set("font-size", zss::StyleValue::Length{*fields().font_size});
  for (const auto& [name, value] : widget.inline_style()) style.set(name, value);
  element.reset_style();
  element.apply_style(style);
  element.measure({.available_width = height, .available_height = height, .max_width = height, .max_height = height});
}

widget::Element::Size TextFieldElement::measure(const Constraints& c) {
  const zss::StyleFields& f = fields();
  const float height = clamp_into(resolve_length(f.height, c.max_height).value_or(kHeight), c.min_height, c.max_height);
  // The widget's own width comes before the one in the style, and the default applies when neither
  // is given.
  std::optional<float> width = resolve_length(width_, c.max_width);
  if (!width) width = resolve_length(f.width, c.max_width);
  const float w = clamp_into(width.value_or(kDefaultWidth), c.min_width, c.max_width);
  // Cleared first, so an adornment that has been removed no longer takes room in geometry().
  leading_width_ = trailing_width_ = 0;
  if (leading_) {
    measure_adornment(*leading_, *leading_widget_, height);
    leading_width_ = leading_->bounds().width;
  }
  if (trailing_) {
    measure_adornment(*trailing_, *trailing_widget_, height);
    trailing_width_ = trailing_->bounds().width;
  }
  set_position(0, 0);
  return store_size({w, height});
}

void TextFieldElement::paint_adornment(dl::DisplayList& list, widget::Element& element, float x, const Rect& clip) {
  const Rect b = bounds();
  // Moves the origin, since the element paints at its own position; the height difference is split
  // to centre it. The transform must be popped again, or whatever is painted next would be shifted
  // too.
  list.push_transform(dl::Transform::translate(x, b.y + (b.height - element.bounds().height) / 2));
  element.paint(list, clip);
  list.pop_transform();
}

Look TextFieldElement::look() const {
  const zss::StyleFields& f = fields();
  // The default border gives way to a transparent one as soon as the style sets a background or a
  // text colour.
  Look look = resolve_look(f, {.hovered = hovered_, .focused = editing()},
                           {.border = f.background || f.color ? TRANSPARENT : DEFAULT_BORDER});
  if (disabled_) {
    look.fill.a *= 0.5f;
    look.border.a *= 0.5f;
  } else if (editing()) {
    look.border = focus_border(f, look);
  }
  return look;
}

void TextFieldElement::paint(dl::DisplayList& list, const Rect& clip) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const Look look = this->look();
  const Color text = look.text;
  float border_width = f.border_width.value_or(1);
  // While editing, the border is at least 2 px wide, even if the style asks for none.
  if (editing()) border_width = std::fmax(border_width, 2.0f);
  const auto radii = dl::CornerRadii::all(corner_radius(f, std::fmin(b.width, b.height), kRadius));
  const bool bordered = border_width > 0 && look.border.a > 0.01f;
  paint_box(list, b,
            {.fill = look.fill,
             .radii = radii,
             .border = bordered ? std::optional(dl::Border{look.border, border_width}) : std::nullopt});
  if (leading_) paint_adornment(list, *leading_, b.x + kPadding, clip);
  if (trailing_) paint_adornment(list, *trailing_, b.x + b.width - kPadding - trailing_width_, clip);

  const Geometry g = geometry();
  const std::uint16_t weight = f.font_weight.value_or(400);
  // Keeps scrolled text out of the padding and the adornments. It must be matched by the pop_clip
  // at the end.
  list.push_clip({g.text_left, b.y, g.text_width, b.height});
  // The placeholder appears only while the field is both empty and unfocused.
  if (!text_.empty() || focused_) {
    const float x = g.text_left - scroll_;
    const std::string plain = displayed();
    // Pushed before the text, so the highlight lies behind the glyphs.
    if (selection_.active(caret_)) {
      const auto [start, end] = selection_.range(caret_);
      list.push_selection(plain, displayed_offset(start), displayed_offset(end), kSelection, x, g.text_top - 1,
                          g.line_height + 2, g.font_size, weight, f.font_family);
    }
    const std::size_t caret_at = displayed_offset(caret_);
    const Color ink = disabled_ ? with_alpha(text, 0.5f) : text;
    // The infinite width keeps a long line in one piece; the clip cuts off what does not fit.
    list.push_text_styled(composition_.shown(plain, caret_at), {x, g.text_top, INFINITY, g.line_height}, ink,
                          dl::ALIGN_LEFT_MIDDLE, g.font_size, weight, dl::TextDecoration::None, f.font_family);
    if (const std::optional<std::string>& preedit = composition_.preedit(); preedit && measurer_) {
      const float before = measurer_->measure(text_, utf8::char_count(std::string_view(text_).substr(0, caret_)), g.font_size);
      const float span = measurer_->measure(*preedit, utf8::char_count(*preedit), g.font_size);
      list.push_rounded_rect({x + before, g.text_top + g.line_height - 1, span, 1}, text, dl::CornerRadii::all(0));
    }
    if (editing() && !disabled_) {
      list.push_caret(plain, caret_at, weight, look.accent, x, g.text_top - 1, g.line_height + 2, g.font_size,
                      f.font_family);
    }
  } else {
    push_one_line(list, placeholder_, {g.text_left, g.text_top, g.text_width, g.line_height}, with_alpha(text, 0.5f),
                  {g.font_size, weight, f.font_family}, measurer_);
  }
  list.pop_clip();
}

// Call after changing hovered_ or focused_, so that the style fields learn the new state.
void TextFieldElement::set_state_style() {
  zss::set_interaction_state(mutable_fields(), {.hovered = hovered_, .focused = editing()});
}

void TextFieldElement::edited() {
  on_change_(text_);
  scroll_to_caret();
}

void TextFieldElement::move_caret(std::size_t to, bool extend) {
  // Needs the caret from before the move, since that is where a new anchor is dropped.
  selection_.extend_or_clear(caret_, extend);
  caret_ = to;
  scroll_to_caret();
}

bool TextFieldElement::handle_pointer(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    const bool inside = contains(bounds(), move->position);
    if (inside) ctx.cursor = CursorIcon::Text;
    if (inside != hovered_) {
      hovered_ = inside;
      set_state_style();
      ctx.dirty |= widget::DIRTY_PAINT;
    }
    // A drag goes on outside the bounds, so the pointer may leave the field while selecting.
    if (selection_.dragging && focused_) {
      caret_ = offset_at(move->position.x);
      scroll_to_caret();
      return true;
    }
    return hovered_;
  }
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    if (down->button != widget::MouseButtonKind::Left || !contains(bounds(), down->position)) {
      // A press elsewhere ends focus but returns false, leaving the press to others. The repaint
      // is requested here because handle_event does so only for handled events.
      if (focused_) {
        focused_ = false;
        selection_.clear();
        set_state_style();
        ctx.dirty |= widget::DIRTY_PAINT;
      }
      return false;
    }
    focused_ = true;
    const std::size_t at = offset_at(down->position.x);
    // Shift+press extends from the old caret or anchor to the pressed spot and starts no drag. A
    // plain press puts the anchor there and lets the movement that follows select.
    if (ctx.modifiers.shift) {
      selection_.extend_or_clear(caret_, true);
    } else {
      selection_.anchor = at;
      selection_.dragging = true;
    }
    caret_ = at;
    return true;
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    return up->button == widget::MouseButtonKind::Left && selection_.end_drag(caret_);
  }
  const auto* dbl = event.as<InputEvent::DoubleClick>();
  if (!dbl || dbl->button != widget::MouseButtonKind::Left || !contains(bounds(), dbl->position)) return false;
  focused_ = true;
  caret_ = selection_.select_word(text_, offset_at(dbl->position.x));
  return true;
}

bool TextFieldElement::handle_focus(const InputEvent& event, widget::EventCtx& ctx) {
  // Handles both focus events: one that is not a gain is a loss.
  focused_ = event.is<InputEvent::FocusGained>();
  set_state_style();
  if (focused_) {
    const Geometry g = geometry();
    // A secret goes to no input method: no prediction, no copy of the text.
    ctx.ime = widget::ImeRequest{
        .enable = true, .area = {g.text_left, bounds().y, g.text_width, bounds().height}, .prediction = !password_};
    if (!password_) ctx.ime_text = text_;
    return true;
  }
  ctx.ime = widget::ImeRequest{.enable = false};
  selection_.clear();
  // Runs whether or not the text has changed since the last submit.
  if (submit_on_blur_) on_submit_(text_);
  return true;
}

bool TextFieldElement::handle_text(const InputEvent& event, widget::EventCtx&) {
  // A password's composition is neither shown nor kept.
  if (composition_.take(event, password_)) return true;
  // Placed after the composition check, so a read-only field still takes composition events but
  // lets no text in.
  if (read_only_) return false;
  if (const std::optional<std::string> typed = typed_text(event)) {
    selection_.replace(text_, caret_, *typed);
  } else if (const auto* replace = event.as<InputEvent::ImeReplace>()) {
    // The input method replaces the whole text here, so the caret goes to the end and the old
    // selection no longer fits.
    text_ = replace->text;
    caret_ = text_.size();
    selection_.clear();
  } else {
    return false;
  }
  // The composition ends before on_change_ runs, so the callback does not meet a field that is
  // still composing.
  composition_.end();
  edited();
  return true;
}

// Each of the four keys counts as handled even when there is nothing to copy, cut or paste, except
// that a read-only field refuses to cut and paste.
bool TextFieldElement::handle_clipboard_key(KeyCode key, widget::EventCtx& ctx) {
  switch (key) {
    case KeyCode::A:
      caret_ = selection_.select_all(text_);
      scroll_to_caret();
      return true;
    case KeyCode::C:
      if (!password_) copy_selection(text_, caret_, selection_, ctx);
      return true;
    case KeyCode::X:
      if (read_only_) return false;
      // Cutting in a password field deletes the selection without putting it on the clipboard.
      if (!password_) copy_selection(text_, caret_, selection_, ctx);
      if (selection_.delete_selected(text_, caret_)) edited();
      return true;
    case KeyCode::V:
      if (read_only_) return false;
      if (const std::optional<std::string> pasted = pasted_line(ctx)) {
        selection_.replace(text_, caret_, *pasted);
        edited();
      }
      return true;
    default:
      return false;
  }
}

bool TextFieldElement::handle_editing_key(KeyCode key, widget::EventCtx& ctx) {
  switch (key) {
    case KeyCode::Escape:
      // The element drops its own focus first and then gives up focus through the context, so both
      // sides agree.
      focused_ = false;
      selection_.clear();
      set_state_style();
      release_focus(ctx);
      return true;
    case KeyCode::Enter: on_submit_(text_); return true;
    case KeyCode::Backspace:
    case KeyCode::Delete:
      // Unlike edited(), the caret is scrolled into view even if nothing was removed, while the
      // callback runs only for a real change.
      if (selection_.erase(text_, caret_, key == KeyCode::Backspace)) on_change_(text_);
      scroll_to_caret();
      return true;
    default:
      return false;
  }
}

bool TextFieldElement::handle_key(KeyCode key, widget::EventCtx& ctx) {
  const bool shift = ctx.modifiers.shift;
  // Ctrl with any other key falls through, so Ctrl+Left moves just as Left does.
  if (ctx.modifiers.ctrl && (key == KeyCode::A || key == KeyCode::C || key == KeyCode::X || key == KeyCode::V)) {
    return handle_clipboard_key(key, ctx);
  }
  switch (key) {
    case KeyCode::Home: move_caret(0, shift); return true;
    case KeyCode::End: move_caret(text_.size(), shift); return true;
    case KeyCode::Left:
    case KeyCode::Right:
      // step() is evaluated before move_caret drops the selection; the other way round, Left could
      // not collapse to the selection's start.
      move_caret(selection_.step(text_, caret_, key == KeyCode::Left, shift), shift);
      return true;
    // In a read-only field the keys above still move and select, while Enter, Escape and the
    // deleting keys are refused.
    default: return !read_only_ && handle_editing_key(key, ctx);
  }
}

// A disabled field ignores every event. Pointer and focus events are taken at any time, since they
// are how focus arrives and leaves; everything after that needs focus. Characters sent while Ctrl
// is held are not treated as text, so a shortcut does not type its letter.
bool TextFieldElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (disabled_) return false;
  show_on_focus(event, ctx);
  bool handled = false;
  if (event.is<InputEvent::MouseMove>() || event.is<InputEvent::MouseDown>() || event.is<InputEvent::MouseUp>() ||
      event.is<InputEvent::DoubleClick>()) {
    handled = handle_pointer(event, ctx);
  } else if (event.is<InputEvent::FocusGained>() || event.is<InputEvent::FocusLost>()) {
    handled = handle_focus(event, ctx);
  } else if (!focused_) {
    return false;
  } else if (const auto* key = event.as<InputEvent::KeyDown>()) {
    handled = handle_key(key->key.code, ctx);
  } else if (!(event.is<InputEvent::CharInput>() && ctx.modifiers.ctrl)) {
    handled = handle_text(event, ctx);
  }
  if (handled && !event.is<InputEvent::MouseMove>()) {
    ctx.repaint = true;
    ctx.dirty |= widget::DIRTY_PAINT;
  }
  return handled;
}

bool TextFieldElement::tick(std::chrono::nanoseconds elapsed) {
  // Transitions count in fractional seconds, hence the float duration.
  return mutable_fields().transitions.tick(std::chrono::duration<float>(elapsed).count());
}

// A password's text is left out of the reported value, so assistive tools cannot read it. An empty
// text or placeholder is left unset.
std::optional<widget::A11yInfo> TextFieldElement::accessibility() const {
  widget::A11yInfo info{.role = widget::A11yRole::TextInput, .disabled = disabled_, .focused = focused_};
  if (!text_.empty() && !password_) info.value = text_;
  if (!placeholder_.empty()) info.placeholder = placeholder_;
  return info;
}

}  // namespace qelt2::widgets::text_edit
