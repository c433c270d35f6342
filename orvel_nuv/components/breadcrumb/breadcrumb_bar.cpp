/*
 * Builds the header's trail from the current page and the selected device, with a history button
 * beside it. The trail is kept as history entries: their labels and icons are shown, and a click
 * passes the entry's index back, so that navigation works from the same list that was drawn.
 * `breadcrumb_bar` reads its inputs from signals, so a reactive parent can rebuild it when they
 * change.
 */
#include "orvel_nuv/components/breadcrumb/breadcrumb_bar.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/models/device_texts.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/navigation/breadcrumb.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::components::breadcrumb {

namespace widgets = qelt2::widgets;
using context::HistoryEntry;

namespace {

constexpr std::string_view DASHBOARD_CRUMB_GLYPH = "\uE88A";
constexpr std::string_view DEVICE_CRUMB_GLYPH = "\uE1B1";

// Keeps the order and number of entries, because the index reported by a click is used directly on
// the entry list.
std::vector<widgets::navigation::Crumb> crumb_items(const std::vector<HistoryEntry>& entries) {
  std::vector<widgets::navigation::Crumb> items;
  for (const HistoryEntry& entry : entries) items.push_back({entry.label, entry.icon});
  return items;
}

widgets::scroll::GestureDetector history_button(header::PopupSignals menu, bool history_empty) {
  // An empty history only changes the icon's look; the click still toggles the menu.
  auto icon = widgets::styled(widgets::visual::Icon("\uE8B3"))
                  .class_(history_empty ? "breadcrumb-history-icon disabled" : "breadcrumb-history-icon");
  auto box = widgets::styled(widgets::containers::DecoratedBox().child(widgets::containers::Padding(4, std::move(icon))))
                 .class_("breadcrumb-history-btn");
  return widgets::scroll::GestureDetector(std::move(box)).with_on_click_in(header::menu_toggle(std::move(menu)));
}

}  // namespace

// The dashboard always comes first. On the dashboard itself that is the whole trail, on another
// page there are two crumbs, and on `devices` with a known device selected there are three:
// dashboard, devices, the device.
std::vector<HistoryEntry> crumbs(const context::AppCtx& ctx, i18n::Language lang, const std::string& page, bool admin) {
  std::vector<HistoryEntry> out;
  out.push_back({"dashboard", context::page_title("dashboard", lang), std::string(DASHBOARD_CRUMB_GLYPH), 0, std::nullopt});
  if (page != "dashboard") {
    out.push_back({page, context::page_title(page, lang), context::page_icon(page),
                   context::sidebar_index(page, admin), std::nullopt});
  }
  // Both signals are read before the page is checked, so the trail depends on the same signals on
  // every page.
  const std::optional<json::Uuid> selected = ctx.selected_device.get();
  const context::DeviceList devices = ctx.devices.get();
  if (page == "devices" && selected) {
    const auto device = std::ranges::find(*devices, *selected, &models::Device::id);
    // A selected id that is not in the list, for example before the devices have loaded, just
    // leaves the device crumb out.
    if (device != devices->end()) {
      out.push_back({"devices", models::device_history_label(*device), std::string(DEVICE_CRUMB_GLYPH),
                     context::sidebar_index(context::PageId::Devices, admin), selected});
    }
  }
  return out;
}

void on_crumb(const context::AppCtx& ctx, const std::vector<HistoryEntry>& shown, std::size_t index) {
  // An index past the end is ignored. The entry is copied because `shown` belongs to the click
  // handler, which may be destroyed if the navigation rebuilds the bar.
  if (index < shown.size()) context::go_to_history_entry(ctx, HistoryEntry(shown[index]));
}

widgets::containers::Row breadcrumb_bar(const context::AppCtx& ctx, bool admin, header::PopupSignals history_menu) {
  const i18n::Language lang = ctx.language.get();
  std::vector<HistoryEntry> shown = crumbs(ctx, lang, ctx.current_page.get(), admin);
  const bool history_empty = ctx.history.get().empty();
  // The crumbs are made from `shown` at the start of this chain, before the click handler further
  // down takes the list over by move; `shown` must not be used after it.
  auto trail = widgets::navigation::Breadcrumb(crumb_items(shown))
                   .with_separator(">")
                   .with_separator_icon("\uE5CC")
                   .with_on_click(widgets::Callback<std::size_t>(
                       [ctx, shown = std::move(shown)](std::size_t index) { on_crumb(ctx, shown, index); }))
                   .class_("app-breadcrumb");
  // The box bounds the trail's width, so a long device name never pushes the header's controls out.
  auto bounded = widgets::styled(widgets::containers::DecoratedBox(std::move(trail))).class_("app-breadcrumb-box");
  return widgets::containers::Row().with_gap(6).child(std::move(bounded)).child(history_button(std::move(history_menu), history_empty));
}

}  // namespace orvel_nuv::components::breadcrumb
