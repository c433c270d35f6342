#include "orvel_nuv/pages/dashboard/events_map.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/components/search/search_text.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/dashboard/dashboard_windows.h"
#include "orvel_nuv/pages/dashboard/event_tabs.h"
#include "orvel_nuv/pages/dashboard/map_markers.h"
#include "orvel_nuv/pages/dashboard/view_parts.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/map/map_view.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::pages::dashboard {

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Padding;
using w::containers::Reactive;
using w::containers::Row;
using w::scroll::GestureDetector;

// The warning names this many devices and counts the rest.
constexpr std::size_t LISTED_UNPLACED = 6;
constexpr float SEARCH_INSET = 24;
constexpr float TABS_MOST_SHARE = 52;

// At the top left, as wide as the sheet makes it where the map has room for that beside the
// full-size button; a narrower map shrinks it to the room left of the button.
Column search_overlay(const context::AppCtx& app, const w::Callback<const std::string&>& on_change,
                                  i18n::Language lang) {
  auto field = w::text_edit::TextField(app.search_query.get())
                   .class_("map-search-field")
                   .with_placeholder(std::string(i18n::translate("dashboard.map.search_hint", lang)))
                   .with_icon("\uE8B6")
                   .with_on_change(on_change);
  auto glass = w::styled(w::containers::DecoratedBox(std::move(field))).class_("map-search-hint-glass");
  return Column(Padding(0, std::move(glass)).with_left(SEARCH_INSET).with_top(SEARCH_INSET)).class_("grow");
}

Padding unplaced_warning(const std::vector<const models::Device*>& unplaced, i18n::Language lang) {
  Column lines = Column(Row(sized_icon("\uE002", 18, "t-error"),
                            classed_text(std::string(i18n::translate("dashboard.map.no_address", lang)), "map-warning-title"))
                            .with_gap(6)
                            .with_cross_align(CrossAlign::Center))
                     .with_gap(4);
  for (std::size_t i = 0; i < unplaced.size() && i < LISTED_UNPLACED; ++i)
    lines.child(classed_text(unplaced[i]->name, "map-warning-item"));
  if (unplaced.size() > LISTED_UNPLACED)
    lines.child(classed_text(fmt::format("… +{}", unplaced.size() - LISTED_UNPLACED), "t-muted"));
  return Padding(0, w::styled(w::containers::DecoratedBox(std::move(lines))).class_("map-warning-glass"))
      .with_right(16)
      .with_top(16)
      .with_bottom(16);
}

Padding fullscreen_button(const qelt2::signal::Signal<bool>& fullscreen, i18n::Language lang) {
  const bool on = fullscreen.get_untracked();
  const std::string_view key = on ? "dashboard.map.exit_fullscreen" : "dashboard.map.enter_fullscreen";
  Row label = Row(sized_icon(on ? "\uE5D1" : "\uE5D0", 18), classed_text(std::string(i18n::translate(key, lang)), "map-fullscreen-btn-text"))
                  .with_gap(6)
                  .with_cross_align(CrossAlign::Center);
  auto button = GestureDetector(w::styled(w::containers::DecoratedBox(std::move(label))).class_("map-fullscreen-btn"))
                    .with_on_click(w::Callback<>(components::callbacks::toggle_flag(fullscreen)));
  return Padding(0, std::move(button)).with_right(16).with_top(16);
}

// What the map pane keeps across its rebuilds, as long as it lives: whether the map opened
// before the facilities placed any device, on the home region (it then flies to the devices
// once, when they are first known), and when its event markers appeared.
struct PaneMemory {
  std::optional<bool> opened_unplaced;
  EventAppearances appearances;
};
using SharedPaneMemory = std::shared_ptr<PaneMemory>;

qelt2::widgets::map::MapView map_view(const context::AppCtx& app, const DevicePositions& positions,
                                      std::vector<qelt2::widgets::map::MapMarker> markers,
                                      std::optional<bool>& opened_unplaced) {
  const MapStart start = initial_map_view(positions);
  if (!opened_unplaced) opened_unplaced = positions.empty();
  qelt2::widgets::map::MapView map;
  map.provider = app.tile_provider;
  map.center = {start.lat, start.lng};
  map.zoom = start.zoom;
  if (*opened_unplaced && !positions.empty()) map.fly_to = w::map::FlyTo{start.lat, start.lng, start.zoom};
  map.markers = std::move(markers);
  map.tile_cache = app.tile_cache;
  map.loader.user_agent = std::string(api::GEOCODER_USER_AGENT);
  return map;
}

// The map block, rebuilt whole whenever one of the signals it reads changes; the map element
// keeps its tiles and the user's view.
w::Styled<w::containers::DecoratedBox> events_map(const context::AppCtx& app, const qelt2::signal::Signal<bool>& fullscreen,
                                                  const w::Callback<const std::string&>& on_search,
                                                  const SharedPaneMemory& memory) {
  const context::DeviceList devices = app.devices.get();
  const context::FacilityList facilities = app.facilities.get();
  const std::vector<models::Reading> readings = app.recent_readings.get();
  const std::string query = app.search_query.get();
  const i18n::Language lang = app.language.get();
  const bool full = fullscreen.get();
  const std::uint64_t window = dashboard_windows(*app.settings).events_window_sec;

  const DevicePositions positions = device_positions(*facilities);
  w::containers::Stack stack(
      map_view(app, positions, events_map_markers(*devices, positions, readings, query, window, memory->appearances),
               memory->opened_unplaced));
  // The button and, in the full-size layout, the warning keep to the right edge, clear of the search.
  Column right = Column(fullscreen_button(fullscreen, lang)).with_cross_align(CrossAlign::End);
  if (full) {
    const auto unplaced = devices_without_position(*devices, positions);
    if (!unplaced.empty()) right.child(unplaced_warning(unplaced, lang));
  }
  stack.child(Row(search_overlay(app, on_search, lang), std::move(right)));
  return w::styled(w::containers::DecoratedBox(std::move(stack)))
      .class_(full ? "dashboard-map dashboard-map-fullscreen" : "dashboard-map");
}

Column events_pane(const qelt2::signal::Signal<bool>& fullscreen) {
  if (fullscreen.get()) return Column(grow_box(events_map_pane(fullscreen))).with_cross_align(CrossAlign::Stretch);
  // On a small window the tabs give way, so the map keeps about half the row; from 1280 px on
  // they keep their whole width.
  auto tabs = w::styled(w::containers::DecoratedBox(event_tabs_pane()))
                  .class_("content-card events-tabs-pane")
                  .style("width", px(460))
                  .style("max-width", qelt2::zss::StyleValue::Length{TABS_MOST_SHARE, qelt2::zss::LengthUnit::Percent});
  return Column(grow_box(Row(std::move(tabs), grow_box(events_map_pane(fullscreen))).with_gap(16).with_cross_align(CrossAlign::Stretch)))
      .with_cross_align(CrossAlign::Stretch);
}

}  // namespace

GestureDetector events_map_pane(const qelt2::signal::Signal<bool>& fullscreen) {
  const auto app = qelt2::use_context<context::AppCtx>();
  const auto on_search = components::search::set_search_text(app.settings, app.search_query);
  const SharedPaneMemory memory = std::make_shared<PaneMemory>();
  return GestureDetector(Reactive::of([app, fullscreen, on_search, memory] {
           return events_map(app, fullscreen, on_search, memory);
         }))
      .with_on_double_click(w::Callback<>(components::callbacks::toggle_flag(fullscreen)));
}

Column dashboard_events_area() {
  const qelt2::signal::Signal<bool> fullscreen(false);
  return Column(grow_box(Reactive::of([fullscreen] { return events_pane(fullscreen); }))).with_cross_align(CrossAlign::Stretch);
}

}  // namespace orvel_nuv::pages::dashboard
