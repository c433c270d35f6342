/*
 * Shows a strip of three tabs over the chosen tab's list, with one signal holding the chosen
 * index. Separate reactive blocks limit what is rebuilt: the strip follows the app's data, the
 * content block follows the index, and a block inside the tab's view follows the data behind that
 * one list. A list is described by a row count and a builder that makes a row on request. The
 * signals are read while this model is made, and the builder then works from the snapshots it
 * captured, so count and rows belong to the same data.
 */
#include "orvel_nuv/pages/dashboard/event_tabs.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/dashboard/dashboard_windows.h"
#include "orvel_nuv/pages/dashboard/event_lists.h"
#include "orvel_nuv/pages/dashboard/event_rows.h"
#include "orvel_nuv/pages/dashboard/view_parts.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/navigation/tab.h"
#include "qelt2/widgets/navigation/tab_bar.h"

namespace orvel_nuv::pages::dashboard {

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Reactive;
using TabSignal = qelt2::signal::Signal<std::uint64_t>;

// The virtual list takes one height for all rows, so it needs no measuring: 30 rows with their
// gaps come to 30 × 56 + 29 × 6 = 1854.
constexpr float ROW_HEIGHT = 56;
constexpr float ROW_GAP = 6;

// Where each wanted device stands in one snapshot of the list, past its end when it is not
// listed; a repeated id keeps its later place. Only the listed events' devices are wanted: an
// index of every device cost tens of milliseconds of each rebuild with 100,000 of them.
using DeviceIndex = std::unordered_map<json::Uuid, std::size_t, models::UuidHash>;

std::shared_ptr<const DeviceIndex> index_devices(const std::vector<models::Device>& devices,
                                                 const std::vector<json::Uuid>& wanted) {
  DeviceIndex index;
  // The size of the list marks an id as not found yet. emplace leaves an existing entry alone, so
  // several events of one device share one entry.
  for (const json::Uuid& id : wanted) index.emplace(id, devices.size());
  for (std::size_t i = 0; i < devices.size(); ++i) {
    // Overwrites on each match: for devices A, B, A with A wanted, the entry goes from 3 to 0 to
    // 2.
    if (const auto at = index.find(devices[i].id); at != index.end()) at->second = i;
  }
  return std::make_shared<const DeviceIndex>(std::move(index));
}

// Fills the place of an event that has no device to show, so row numbers stay in step with the
// event list and its count.
w::WidgetPtr blank_row() { return w::share_widget(w::containers::Padding(0, w::basic::Text(""))); }

w::WidgetPtr tab_badge(w::navigation::Tab tab, std::size_t count) {
  // A count of zero leaves the tab without a badge.
  if (count == 0) return w::share_widget(std::move(tab));
  return w::share_widget(std::move(tab).with_badge(std::to_string(count)));
}

std::vector<std::unique_ptr<qelt2::widget::Widget>> event_tab_bar(const context::AppCtx& app, const TabSignal& active) {
  // These tracked reads make the surrounding reactive block build the strip again when readings,
  // devices or language change.
  const std::vector<models::Reading> readings = app.recent_readings.get();
  const context::DeviceList devices = app.devices.get();
  const i18n::Language lang = app.language.get();
  const config::DashboardSettings windows = dashboard_windows(*app.settings);
  // The index given to a tab is the value event_tab_content switches on, so the two must stay
  // paired: 0 recent, 1 unread, 2 faults.
  auto tab = [&](std::string_view key, std::uint64_t index) {
    return w::navigation::Tab(std::string(i18n::translate(key, lang)), index, active);
  };
  // Each badge uses the same limit or time window as its list. Recent readings are capped, so 45
  // of them show 30; the fault badge counts devices, so three faults of one device add 1.
  auto bar = w::navigation::TabBar()
            .child(tab_badge(tab("dashboard.events.tab_recent", 0).with_icon("\uE8B3"),
                             std::min(readings.size(), RECENT_EVENTS_LIMIT)))
            .child(tab_badge(tab("dashboard.events.tab_unread", 1),
                             unread_device_count(*devices, readings, windows.stale_threshold_sec)))
            .child(tab_badge(tab("dashboard.events.tab_faults", 2).with_icon("\uE002"),
                             fault_device_count(readings, windows.fault_window_sec)));
  // Filled by push_back because a braced list would have to copy its elements, and a unique_ptr
  // cannot be copied.
  std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
  out.push_back(std::make_unique<w::navigation::TabBar>(std::move(bar)));
  return out;
}

w::WidgetPtr empty_list_text(std::string text) {
  return w::share_widget(w::containers::Padding(24, classed_text(std::move(text), "t-muted")));
}

// The list, or the tab's empty text.
Column event_list(const EventListModel& model, i18n::Language lang, std::string_view empty_key) {
  w::WidgetPtr child;
  if (model.count == 0) {
    child = empty_list_text(std::string(i18n::translate(empty_key, lang)));
  } else {
    child = w::share_widget(
        grow_box(w::scroll::VirtualFlex(model.count, ROW_HEIGHT, model.row).with_columns(1).with_gap(ROW_GAP)));
  }
  return std::move(Column().child(std::move(child))).class_("grow");
}

using ModelOf = EventListModel (*)(const context::AppCtx&);

// The tab's list, built anew whenever what its model reads changes.
Column tab_view(ModelOf make_model, std::string_view empty_key) {
  // Looked up once while the view is built and captured by value, so later rebuilds of the list
  // use this copy.
  const auto app = qelt2::use_context<context::AppCtx>();
  // The list takes the height left under the tab strip, so the rows past it scroll.
  return std::move(Column(grow_box(Reactive::of([app, make_model, empty_key] {
           return event_list(make_model(app), app.language.get(), empty_key);
         }))))
      .class_("grow");
}

std::vector<std::unique_ptr<qelt2::widget::Widget>> event_tab_content(const TabSignal& active) {
  std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
  // This read ties the content block to the chosen index. The data is read further in, inside
  // tab_view's own block, so new readings rebuild the list without coming through this switch.
  switch (active.get()) {
    case 0: out.push_back(std::make_unique<Column>(tab_view(recent_list_model, "dashboard.events.no_recent"))); break;
    case 1: out.push_back(std::make_unique<Column>(tab_view(unread_list_model, "dashboard.events.no_unread"))); break;
    // Takes index 2 and every other value, so the block has a view for whatever the signal holds.
    default: out.push_back(std::make_unique<Column>(tab_view(fault_list_model, "dashboard.events.no_faults"))); break;
  }
  return out;
}

// Reads the devices, readings and language and lists with `rows`.
template <class MakeRows>
EventListModel list_model(const context::AppCtx& app, MakeRows rows) {
  // Not const, so that the snapshot can be moved on. The readings are passed by reference to a
  // local that is gone once the model is returned: `rows` must copy or derive what its row builder
  // needs and not capture them.
  auto devices = app.devices.get();
  const std::vector<models::Reading> readings = app.recent_readings.get();
  const i18n::Language lang = app.language.get();
  return rows(app, std::move(devices), readings, lang);
}

// Rows of (device, reading) events; an event whose device is not listed is a blank row.
template <class Row>
EventListModel event_rows(std::vector<DeviceEvent> events, context::DeviceList devices, i18n::Language lang, Row row) {
  // Count and ids are taken before the events are moved away below.
  const std::uint64_t count = events.size();
  std::vector<json::Uuid> ids;
  ids.reserve(events.size());
  for (const DeviceEvent& event : events) ids.push_back(event.device_id);
  auto index = index_devices(*devices, ids);
  // The row builder outlives this call, so it shares ownership of the events, the devices and the
  // index. The index holds positions in exactly this device list; pairing it with a newer one
  // would show wrong names.
  auto shared = std::make_shared<const std::vector<DeviceEvent>>(std::move(events));
  return {count, w::scroll::item_builder([shared, devices, index, lang, row](std::uint64_t i) {
            const DeviceEvent& event = shared->at(i);
            const auto found = index->find(event.device_id);
            // With 3 devices listed, an unlisted id stands at 3, fails the size test and gets the
            // blank row.
            if (found == index->end() || found->second >= devices->size()) return blank_row();
            return row((*devices)[found->second], event.reading, lang);
          })};
}

}  // namespace

Column event_tabs_pane() {
  const auto app = qelt2::use_context<context::AppCtx>();
  // Both blocks below capture copies of this signal that share one value, which is how a press in
  // the strip reaches the content. A newly built pane gets a signal of its own.
  const TabSignal active(0);
  return Column(Reactive::of([app, active] { return event_tab_bar(app, active); }),
                grow_box(Reactive::of([active] { return event_tab_content(active); })))
      .with_cross_align(CrossAlign::Stretch);
}

EventListModel recent_list_model(const context::AppCtx& app) {
  return list_model(app, [](const context::AppCtx&, context::DeviceList devices,
                            const std::vector<models::Reading>& readings, i18n::Language lang) {
    // The same limit caps the tab's badge.
    return event_rows(derive_recent_events(readings, RECENT_EVENTS_LIMIT), std::move(devices), lang, recent_row);
  });
}

EventListModel fault_list_model(const context::AppCtx& app) {
  return list_model(app, [](const context::AppCtx& ctx, context::DeviceList devices,
                            const std::vector<models::Reading>& readings, i18n::Language lang) {
    const std::uint64_t window = dashboard_windows(*ctx.settings).fault_window_sec;
    return event_rows(derive_fault_events(readings, window), std::move(devices), lang, fault_row);
  });
}

EventListModel unread_list_model(const context::AppCtx& app) {
  return list_model(app, [](const context::AppCtx& ctx, context::DeviceList devices,
                            const std::vector<models::Reading>& readings, i18n::Language lang) {
    const std::uint64_t window = dashboard_windows(*ctx.settings).stale_threshold_sec;
    // Kept in a shared vector, since the builder looks up ids by row number long after this lambda
    // has returned.
    auto ids = std::make_shared<const std::vector<json::Uuid>>(unread_device_ids(*devices, readings, window));
    auto index = index_devices(*devices, *ids);
    // A device missing from this map has no successful read among the recent readings and gets no
    // time, which its row shows as never read.
    auto times = std::make_shared<const LastOkTimes>(last_ok_times(readings));
    const std::uint64_t count = ids->size();
    return EventListModel{count, w::scroll::item_builder([ids, devices, index, times, lang](std::uint64_t i) {
                            const json::Uuid& id = ids->at(i);
                            const auto at = times->find(id);
                            const std::optional<json::DateTime> last =
                                at == times->end() ? std::nullopt : std::optional(at->second);
                            // The index was made from these same ids, so at() finds each one.
                            // There is no blank row here: the ids must belong to devices of this
                            // snapshot, because the position is used without a bounds check.
                            return unread_row((*devices)[index->at(id)], last, lang);
                          })};
  });
}

}  // namespace orvel_nuv::pages::dashboard
