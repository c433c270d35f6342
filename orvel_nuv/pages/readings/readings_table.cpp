/*
 * Chooses what the readings page shows under its toolbar and rebuilds it from signals.
 * `readings_table` reads the signals first, then takes one of four branches: A4 sheets, a failed
 * load with a retry, a placeholder, or the editable table. `a4_sheets_of` looks up the device, its
 * facility and the month, and its result also supplies the data kind for edits. Reads through
 * `get` subscribe the body, so they stay ahead of the branching.
 */
#include "orvel_nuv/pages/readings/readings_table.h"

#include <algorithm>

#include "orvel_nuv/components/load_failure/load_failure.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/readings/data_type.h"
#include "orvel_nuv/pages/readings/table_content.h"
#include "orvel_nuv/pages/readings/toolbar.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/page.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::readings {

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::DecoratedBox;

w::Styled<DecoratedBox> placeholder(bool loading, i18n::Language lang) {
  const std::string glyph = loading ? "\ue863" : "\ue873";
  const std::string_view key = loading ? "readings.loading" : "readings.no_data";
  return w::styled(DecoratedBox(
                       Column()
                           .with_expand(true)
                           .with_main_align(w::containers::MainAlign::Center)
                           .with_cross_align(w::containers::CrossAlign::Center)
                           .child(w::styled(w::visual::Icon(glyph))
                                      .class_("t-muted")
                                      .style("icon-size", qelt2::zss::StyleValue::Number{48}))
                           .child(w::styled(w::basic::Text(std::string(i18n::translate(key, lang))))
                                      .class_("t-muted")
                                      .style("font-size", qelt2::zss::StyleValue::Number{24}))))
      .class_("grow");
}

// A failed load says so and offers to load again.
w::Styled<DecoratedBox> failed_load(const ReadingsBody& body, std::string_view text_key, i18n::Language lang) {
  // The click comes after this call has returned, so the callback keeps its own copy of the signal
  // rather than a reference to `body`. Raising the counter is the whole request; no load is
  // started here.
  auto retry = w::Callback<>([reload = body.reload_counter] { reload.update([](std::uint64_t& n) { ++n; }); });
  return w::styled(DecoratedBox(Column()
                                    .with_expand(true)
                                    .with_main_align(w::containers::MainAlign::Center)
                                    .with_cross_align(w::containers::CrossAlign::Center)
                                    .child(components::load_failure::load_failure(
                                        std::string(i18n::translate(text_key, lang)), lang, std::move(retry)))))
      .class_("grow");
}

w::Styled<DecoratedBox> a4_content(const reports::A4Sheets& sheets) {
  return w::styled(DecoratedBox(w::scroll::Page(reports::a4_print_pages(sheets)))).class_("grow");
}

}  // namespace

// The five signals are read before the first return. Without a chosen device the caller is thus
// still subscribed to the lists, and a rebuild follows when they change.
reports::A4Sheets a4_sheets_of(const ReadingsState& state, const qelt2::signal::Signal<context::DeviceList>& devices,
                               const qelt2::signal::Signal<context::FacilityList>& facilities,
                               const std::shared_ptr<const ReadingsData>& data, i18n::Language lang) {
  const std::optional<json::Uuid> chosen = state.device.get();
  const context::DeviceList device_list = devices.get();
  const context::FacilityList facility_list = facilities.get();
  const std::size_t data_type = state.data_type.get();
  // The sheets take their month from the period's start alone, in UTC: a period from 30.11.2026 to
  // 05.12.2026 gives year 2026, month 11.
  const qelt2::widgets::pickers::PickerDate month = utc_date_parts(state.from.get());
  reports::A4Sheets sheets{.device = std::nullopt, .facility = std::nullopt, .kind = readings_data_kind(data_type),
                  .year = month.year, .month = month.month, .data = data, .language = lang};
  if (!chosen) return sheets;
  if (device_list) {
    const auto device = std::ranges::find(*device_list, *chosen, &models::Device::id);
    if (device != device_list->end()) sheets.device = *device;
  }
  if (facility_list) {
    // The link is stored on the facility, and the first one that lists the device's id wins. This
    // does not depend on the device lookup above: an id absent from the device list can still
    // yield a facility.
    const auto facility = std::ranges::find_if(*facility_list, [&](const models::Facility& f) {
      return std::ranges::find(f.linked_device_ids, *chosen) != f.linked_device_ids.end();
    });
    if (facility != facility_list->end()) sheets.facility = *facility;
  }
  return sheets;
}

std::vector<std::unique_ptr<qelt2::widget::Widget>> readings_table(const ReadingsBody& body) {
  const i18n::Language lang = body.language.get();
  const components::load_failure::LoadState load = body.load.get();
  const bool loading = load.is_loading();
  const std::shared_ptr<const ReadingsData> data = body.readings_data.get();
  // Every signal the body shows is read on every run, whatever the layout.
  const reports::A4Sheets sheets = a4_sheets_of(body.state, body.devices, body.facilities, data, lang);
  // The value is dropped: the call is there for the subscription, since the sheets take nothing
  // from the period's end.
  body.state.to.get();
  const bool a4 = body.state.page_layout_a4.get();

  Column content = Column().with_gap(12);
  // Data outranks the load state: if data is held when a load fails, it stays on show. A4 without
  // data falls through to the failure or the placeholder.
  if (a4 && data) {
    content.child(a4_content(sheets));
  } else if (!data && load.is_failed()) {
    content.child(failed_load(body, load.failure_key, lang));
  } else if (!data) {
    content.child(placeholder(loading, lang));
  } else {
    // The untracked read adds no subscription; `a4_sheets_of` has already subscribed to the
    // device. The kind comes from the sheets so that edits and sheets agree on it.
    const ReadingEditContext edit{body.reload_counter, body.client, data, sheets.kind, body.state.device.get_untracked(),
                                  body.notice};
    for (w::WidgetPtr& part : readings_table_content(edit, loading, lang)) content.child(std::move(part));
  }
  std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
  out.push_back(std::make_unique<Column>(
      Column()
          .child(readings_toolbar_view({body.state, body.language, body.devices, body.actions}))
          .child(w::styled(DecoratedBox(w::containers::Padding(12, std::move(content)))).class_("grow"))));
  return out;
}

}  // namespace orvel_nuv::pages::readings
