/*
 * Builds the polling window's widgets from the shared state: device, data kinds and period on the
 * left; log, progress and buttons on the right. Values flow in through the signals' tracked
 * `get()`, and edits flow back through callbacks, which either call one of the poll actions or set
 * a signal directly. The panel keeps nothing itself, so rebuilding it loses no choice. Language
 * and phase are read once at the top and handed down to the parts.
 */
#include "orvel_nuv/pages/polling/polling_panel.h"

#include <string>
#include <utility>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/polling/poll_actions.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/navigation/stepper.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/text_edit/multiline_edit.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::polling {

using qelt2::signal::Signal;

namespace {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::DecoratedBox;
using w::containers::Row;

// `step` is the zero-based position in the stepper of `progress_block`, so the two must change
// together.
struct PhaseLook {
  std::string_view text_key;
  std::string_view status_class;
  std::uint64_t step;
};

// Indexed by the number of `PollPhase`, so the rows must keep the order of the enumerators. Done
// and Error share step 4, the last one, and differ in text and class.
constexpr PhaseLook PHASE_LOOKS[] = {
    {"poll.status_idle", "poll-status-idle", 0},         {"poll.status_connecting", "poll-status-active", 1},
    {"poll.status_identifying", "poll-status-active", 2}, {"poll.status_reading", "poll-status-active", 3},
    {"poll.status_done", "poll-status-done", 4},          {"poll.status_error", "poll-status-error", 4},
};

const PhaseLook& look_of(PollPhase phase) {
  const auto index = static_cast<std::size_t>(phase);
  // A number beyond the table falls back to the idle look instead of reading past the end. The
  // result refers to a static row, so it may be kept.
  return PHASE_LOOKS[index < std::size(PHASE_LOOKS) ? index : 0];
}

// What every part of the panel reads: the state, the language and the device's texts.
struct Build {
  // The state is held by shared pointer because callbacks copy it. `target` is only a reference
  // and must not be captured by anything that outlives the build.
  SharedPollState state;
  const PollTarget& target;
  i18n::Language lang;

  std::string tr(std::string_view key) const { return i18n::translated(key, lang); }
  template <class F>
  w::Callback<> act(F action) const {
    // The callback owns its copy of the pointer, so the state is still there when a click arrives
    // long after this `Build` is gone.
    return w::Callback<>([state = state, action = std::move(action)] { action(state); });
  }
};

// An empty box with just the `grow` class, placed between the items of a row that belong at
// opposite ends.
auto grow() { return w::styled(DecoratedBox()).class_("grow"); }

auto label(std::string text) {
  return w::styled(w::basic::Text(std::move(text))).class_("poll-label").style("font-size", StyleValue::Length{11});
}

// The glyphs passed in are private-use characters, which show a picture only with a font that
// defines them.
auto icon(std::string_view glyph) {
  return w::styled(w::visual::Icon(std::string(glyph)))
      .class_("poll-section-icon")
      .style("icon-size", StyleValue::Number{16});
}

Row section_header(std::string_view glyph, std::string title) {
  return Row(icon(glyph), w::styled(w::basic::Text(std::move(title))).class_("poll-section-title"))
      .with_gap(8)
      .with_cross_align(CrossAlign::Center);
}

// A template because the sections pass different widget types; the content is moved in under its
// header.
template <class Content>
auto section(std::string_view glyph, std::string title, Content content) {
  return w::styled(DecoratedBox(Column().child(section_header(glyph, std::move(title))).child(std::move(content)).with_gap(8)))
      .class_("poll-section");
}

// Takes both texts by value, so a finished row no longer depends on the `PollTarget` it was filled
// from.
Row info_row(std::string name, std::string value) {
  return std::move(Row(label(std::move(name)), grow(),
                       w::styled(w::basic::Text(std::move(value)))
                           .class_("poll-info-value")
                           .style("font-size", StyleValue::Length{12})
                           .style("font-weight", StyleValue::Number{500}))
                       .with_gap(4)
                       .with_cross_align(CrossAlign::Center))
      .class_("poll-info-row");
}

auto connection_section(const Build& b) {
  const PollTarget& t = b.target;
  // Only an empty host is replaced by a dash; the other texts are shown as they come, even if
  // empty.
  return section("\uE8BE", b.tr("poll.connection"),
                 Column(info_row(b.tr("field.host"), t.host_text.empty() ? "—" : t.host_text),
                        info_row(b.tr("field.port"), t.port_text), info_row("Modbus ID", t.modbus_text),
                        info_row(b.tr("field.device_type"), t.device_type_text))
                     .with_gap(6));
}

auto data_section(const Build& b) {
  Column boxes;
  for (std::size_t i = 0; i < POLL_DATA_KIND_COUNT; ++i) {
    // The same index picks the flag, the label and the kind to change. It is captured by value, as
    // the loop variable is gone by the time the box is clicked.
    boxes.child(
        w::input::Checkbox(b.state->kinds[i].get())
            .with_label(b.tr(POLL_DATA_KINDS[i].label_key))
            .with_on_change(w::Callback<bool>([state = b.state, i](bool on) { set_kind(*state, i, on); })));
  }
  return section("\uE065", b.tr("poll.data_type"), std::move(boxes).with_gap(8));
}

// The caller passes `current` so that both tabs are marked from one reading of the mode, and just
// one of them is active.
w::input::Button mode_tab(const Build& b, std::string_view key, PollMode mode, PollMode current) {
  return std::move(w::input::Button(b.tr(key)).with_on_click(
                       b.act([mode](const SharedPollState& s) { select_mode(*s, mode); })))
      .class_(mode == current ? "poll-tab-active" : "poll-tab");
}

// The handlers capture the signals by copy. A copy still sets the value the state holds, and the
// handler does not depend on the lifetime of the reference parameters.
Column range_end(const Build& b, std::string_view key, const Signal<std::optional<PickerDate>>& date,
                 const Signal<std::optional<PickerTime>>& time) {
  using namespace w::pickers;
  const PickerWidth full{PickerWidth::Kind::Percent, 100};
  return Column(label(b.tr(key)),
                DatePicker()
                    .with_placeholder(b.tr(key))
                    .with_selected(date.get())
                    .with_width(full)
                    .with_on_change(w::Callback<PickerDate>([date](PickerDate d) { date.set(d); })),
                TimePicker()
                    .with_placeholder("Select time...")
                    .with_selected(time.get())
                    .with_use_24h(true)
                    .with_width(full)
                    .with_on_change(w::Callback<PickerTime>([time](PickerTime t) { time.set(t); })))
      .with_gap(4);
}

// The lower bound is the caller's choice: the start index begins at 1, while the record limit goes
// down to 0, which stands for no limit. `poll_request` clamps the numbers again and does not rely
// on these bounds.
auto spin(const Signal<double>& value, double min) {
  return std::move(w::input::SpinBox(value.get(), min, 4095, 1)
                       .with_decimals(0)
                       .with_on_change(w::Callback<double>([value](double v) { value.set(v); })))
      .class_("poll-spinbox");
}

// Only the fields of the chosen mode are built. The values of the other mode stay in the state's
// signals and are there again after switching back.
Column range_fields(const Build& b, PollMode mode) {
  const PollPanelState& s = *b.state;
  if (mode == PollMode::ByPeriod)
    return Column()
        .child(range_end(b, "poll.from", s.from_date, s.from_time))
        .child(range_end(b, "poll.to", s.to_date, s.to_time))
        .with_gap(6);
  return Column(label(b.tr("poll.start_index")), spin(s.start_index, 1), label(b.tr("poll.max_records")),
                spin(s.max_records, 0))
      .with_gap(6);
}

auto period_section(const Build& b) {
  // One reading serves both the tabs and the fields, so the marked tab and the fields below it
  // agree.
  const PollMode mode = b.state->mode.get();
  return section("\uE916", b.tr("poll.period"),
                 Column()
                     .child(Row(mode_tab(b, "poll.by_period", PollMode::ByPeriod, mode),
                                mode_tab(b, "poll.by_index", PollMode::ByIndex, mode)))
                     .child(range_fields(b, mode))
                     .with_gap(8));
}

// The break goes before a line, not after it, so the text does not end with an empty row. The
// whole log is joined at each build, which `POLL_LOG_LIMIT` keeps bounded.
std::string joined(const PollLog& log) {
  std::string text;
  for (const auto& line : log) {
    if (!text.empty()) text += '\n';
    text += *line;
  }
  return text;
}

Row log_header(const Build& b, const PhaseLook& look) {
  // Two classes on the dot: the first is common to all phases, the second comes from the phase's
  // row in `PHASE_LOOKS`.
  auto status = Row(w::styled(DecoratedBox()).class_("poll-status-dot").class_(std::string(look.status_class)),
                    w::styled(w::basic::Text(b.tr(look.text_key)))
                        .class_("poll-status-text")
                        .style("font-size", StyleValue::Length{12}))
                    .with_gap(8)
                    .with_cross_align(CrossAlign::Center);
  return Row(icon("\uE873"), w::styled(w::basic::Text(b.tr("poll.log"))).class_("poll-section-title"), grow(),
             w::input::Checkbox(b.state->show_hex.get())
                 .with_label("TX/RX")
                 .with_on_change(w::Callback<bool>([state = b.state](bool on) { set_show_hex(*state, on); })))
      .child(std::move(status))
      .with_gap(8)
      .with_cross_align(CrossAlign::Center);
}

auto log_block(const Build& b, const PhaseLook& look) {
  // The tracked read of the log belongs here: each line added sets the signal anew. The field is
  // read-only, as the text is a joined copy and edits would have no way back into the log.
  auto text = w::text_edit::MultilineTextEdit(joined(b.state->log.get()))
                  .with_placeholder(b.tr("poll.log_placeholder"))
                  .with_read_only(true)
                  .with_line_numbers(false)
                  .with_wrap(true);
  auto inner = w::styled(DecoratedBox(Column(log_header(b, look), w::styled(DecoratedBox(std::move(text))).class_("grow"))
                                          .with_gap(8)))
                   .class_("poll-log-container");
  return w::styled(DecoratedBox(std::move(inner))).class_("grow");
}

auto progress_block(const PhaseLook& look) {
  // Five steps numbered 0 to 4, in the order of the running phases: ReadingData has step 3 and
  // marks the fourth entry.
  auto stepper = std::move(w::navigation::Stepper()
                               .step("Старт", "Ожидание")
                               .step("Подключение")
                               .step("Идентификация", "прибора")
                               .step("Опрос")
                               .step("Финиш", "Готово")
                               .with_current(look.step))
                     .class_("numbered")
                     .class_("poll-stepper");
  return w::styled(DecoratedBox(std::move(stepper))).class_("poll-progress-section");
}

// Start and Stop take the same place in the row, which is why `start_poll` has to ignore a click
// just after a poll ended. Both actions take the shared pointer themselves and so go to `act`
// without a lambda.
w::input::Button start_or_stop(const Build& b, PollPhase phase) {
  if (is_running(phase))
    return std::move(w::input::Button(b.tr("poll.stop")).with_icon("\uE047").with_on_click(b.act(stop_poll)))
        .class_("poll-stop-btn");
  return std::move(w::input::Button(b.tr("poll.start")).with_icon("\uE037").with_on_click(b.act(start_poll)))
      .class_("primary")
      .class_("poll-start-btn");
}

// Cancel only closes the window and does not call `stop_poll`. A poll still being followed is cut
// off when the state is destroyed, as its destructor stops the stream.
Row button_row(const Build& b, PollPhase phase) {
  return Row(std::move(w::input::Button(b.tr("poll.clear_log"))
                           .with_on_click(b.act([](const SharedPollState& s) { clear_poll_log(*s); })))
                 .class_("text"),
             grow(),
             std::move(w::input::Button(b.tr("btn.cancel"))
                           .with_on_click(b.act([](const SharedPollState& s) { s->open.set(false); })))
                 .class_("secondary"),
             start_or_stop(b, phase))
      .with_gap(8);
}

}  // namespace

Row polling_panel(const SharedPollState& state, const PollTarget& target) {
  const Build b{state, target, state->language.get()};
  // Read once for the log header, the stepper and the buttons, so that they can't show different
  // phases within one build.
  const PollPhase phase = state->phase.get();
  const PhaseLook& look = look_of(phase);
  // The left column scrolls when the window is lower than its sections.
  auto sections = Column(connection_section(b), data_section(b), period_section(b)).with_gap(10).with_cross_align(CrossAlign::Stretch);
  // The fixed width is set on the box around the scroll view, so it holds for the column whatever
  // the sections inside need.
  auto left = w::styled(DecoratedBox(w::scroll::ScrollView(w::styled(DecoratedBox(std::move(sections))).class_("poll-side"))))
                  .style("width", StyleValue::Length{280});
  // Takes the width the left column leaves. Inside it the log block has the `grow` class, while
  // progress and buttons keep their own height.
  auto right = w::styled(DecoratedBox(Column(log_block(b, look), progress_block(look), button_row(b, phase))
                                          .with_gap(10)
                                          .with_cross_align(CrossAlign::Stretch)))
                   .class_("grow");
  return Row(std::move(left), std::move(right)).with_gap(14).with_cross_align(CrossAlign::Stretch);
}

}  // namespace orvel_nuv::pages::polling
