/*
 * Builds the rows and collapsible cards of the device detail view. A row is a label box of fixed
 * width followed by a value that takes the rest: plain text, a text field, a drop-down or a
 * toggle. The editable rows write to the signal they are given, so the caller's state holds the
 * values and the widgets hold none that must be collected later. The parts that follow a signal
 * are wrapped in Reactive, which keeps a change from rebuilding the row or card around them.
 */
#include "orvel_nuv/pages/devices/detail/detail_fields.h"

#include <cstdint>
#include <utility>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/pages/devices/detail/field_label_box.h"
#include "qelt2/signal/effect.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/animated_size.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/show_if.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::devices {
namespace w = qelt2::widgets;
using qelt2::signal::Signal;

namespace cb = components::callbacks;
using qelt2::zss::LengthUnit;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Row;

namespace {

constexpr qelt2::zss::StyleSize FULL_WIDTH{100, LengthUnit::Percent};
constexpr StyleValue::Length LABEL_WIDTH{160};
// Used both to draw the label and to measure it in field_value_row; the two must agree, or the
// label would give way at the wrong width.
constexpr float LABEL_SIZE = 12;
constexpr float ROW_GAP = 8;
constexpr float VALUE_SIZE = 13;
constexpr float VALUE_PADDING_X = 12;

w::Styled<w::basic::Text> field_label(std::string label) {
  return w::styled(w::basic::Text(std::move(label)))
      .class_("device-field-label")
      .style("font-size", StyleValue::Length{LABEL_SIZE});
}

// A template because the label comes either as a plain Box or as the measuring box of
// field_value_row. The gap set here is also counted in that row's width calculation.
template <class LabelBox>
Row field_row(LabelBox label_box, w::WidgetPtr value) {
  return Row(std::move(label_box), grow_box(std::move(value)))
      .with_gap(ROW_GAP)
      .with_cross_align(CrossAlign::Center)
      .class_("device-field-row");
}

}  // namespace

Box field_label_box(std::string label) {
  return w::styled(w::containers::DecoratedBox(field_label(std::move(label)))).style("width", LABEL_WIDTH);
}

Box grow_box(w::WidgetPtr child) { return w::styled(w::containers::DecoratedBox().child(std::move(child))).class_("grow"); }

Row field_value_row(std::string label, std::string text) {
  // The label gives way only where the value's longest word would not fit beside it.
  const BesideValue beside{.text = text, .font_size = VALUE_SIZE, .extra = ROW_GAP + 2 * VALUE_PADDING_X};
  // The space needed besides the two texts is the row gap and the value's padding on both sides: 8
  // + 2 * 12 = 32. A change to the gap or the padding must go through the same constants to keep
  // this sum right. The label is passed twice, as the widget to draw and as the text to measure.
  auto label_box = w::styled(FieldLabelBox(field_label(label), label, LABEL_SIZE, beside)).style("width", LABEL_WIDTH);
  // The text is moved away here, so the measurement above has to be set up first.
  auto value = w::styled(w::basic::Text(std::move(text)))
                   .class_("device-field-value")
                   .style("font-size", StyleValue::Length{VALUE_SIZE});
  return field_row(std::move(label_box), w::share_widget(w::containers::Padding(0, std::move(value))
                                                             .with_left(VALUE_PADDING_X)
                                                             .with_right(VALUE_PADDING_X)
                                                             .with_top(8)
                                                             .with_bottom(8)));
}

// The starting text is read without subscribing: typing writes to the same signal, and a tracked
// read would make whatever builds this row rebuild at each keystroke. Outside editing the same
// field is shown read-only.
Row field_text_row(std::string label, Signal<std::string> text, std::string placeholder, bool editing) {
  auto field = w::text_edit::TextField(text.get_untracked())
                   .with_placeholder(std::move(placeholder))
                   .with_width(FULL_WIDTH)
                   .with_read_only(!editing)
                   .with_on_change(w::Callback<const std::string&>(cb::set_text(text)));
  return field_row(field_label_box(std::move(label)), w::share_widget(std::move(field)));
}

Row field_select_row(std::string label, Signal<std::string> code, std::vector<w::input::DropdownItem> options) {
  // Only the drop-down follows the code, so a choice shows without rebuilding the section.
  auto dropdown = w::containers::Reactive::of([code, options = std::move(options)] {
    // This runs again whenever the code changes, so the closure keeps its own options and hands
    // the drop-down a copy each time.
    return w::popup::Dropdown(options)
        .with_placeholder("Select...")
        .with_width({200, LengthUnit::Px})
        .with_selected(code.get())
        .with_on_change(w::Callback<std::string>(cb::set_text(code)));
  });
  return field_row(field_label_box(std::move(label)), w::share_widget(std::move(dropdown)));
}

// As with the drop-down, the tracked read of the flag sits inside Reactive, so a flip redraws the
// toggle and not the row.
Row field_toggle_row(std::string label, Signal<bool> flag) {
  auto toggle = w::containers::Reactive::of(
      [flag] { return w::input::Toggle(flag.get()).with_on_change(w::Callback<bool>(cb::set_flag_to(flag))); });
  return field_row(field_label_box(std::move(label)), w::share_widget(std::move(toggle)));
}

Row detail_section_header(std::string title, bool expanded) {
  return Row(w::styled(w::basic::Text(std::move(title))).class_("device-section-title"),
             w::styled(w::containers::DecoratedBox()).class_("grow"),
             w::styled(w::visual::Icon(expanded ? "\uE5CE" : "\uE5CF"))
                 .class_("t-muted")
                 .style("icon-size", StyleValue::Length{16}))
      .with_cross_align(CrossAlign::Center);
}

// Tapping the header flips expanded, which is the caller's signal, so a card rebuilt with the same
// signal opens as it was left. From there the header redraws its icon and the effect updates
// hidden, which shows or hides the body.
Box detail_card(std::string title, std::vector<w::WidgetPtr> rows, Signal<bool> expanded) {
  // The body shows while this is 0, kept as the negated flag by the card's effect.
  Signal<std::int64_t> hidden(expanded.get_untracked() ? 0 : 1);
  // ShowIf compares a number with a fixed value, so the flag is translated: expanded gives 0 and
  // matches, collapsed gives 1 and does not.
  qelt2::signal::create_effect([expanded, hidden] { hidden.set_anywhere(expanded.get() ? 0 : 1); });
  // Only the header is rebuilt on a tap; the title is captured by copy because each rebuild needs
  // it again.
  auto header = w::scroll::GestureDetector(w::containers::Reactive::of(
                    [title, expanded] { return detail_section_header(title, expanded.get()); }))
                    .with_on_click(w::Callback<>(cb::toggle_flag(expanded)))
                    .with_cursor(qelt2::CursorIcon::Pointer);
  Column body = Column().with_gap(4);
  // The rows are built by the caller and moved in once; opening and closing the card does not
  // build them again.
  for (w::WidgetPtr& row : rows) body.child(std::move(row));
  auto shown = w::containers::ShowIf(hidden, 0, w::containers::Padding(0, std::move(body)).with_top(8));
  // AnimatedSize encloses ShowIf, not the other way round, so that it stays in place and can
  // animate the height over 250 ms as the body comes and goes.
  return w::styled(w::containers::DecoratedBox(
                       Column(std::move(header), w::containers::AnimatedSize(std::move(shown)).with_duration_ms(250))))
      .class_("device-detail-card");
}

}  // namespace orvel_nuv::pages::devices
