/*
 * Builds the facilities page from the signals of the window's context. facilities_page takes the
 * context, starts the saving of the view mode and wraps facilities_content in a Reactive, so that
 * the content is built again when a signal it read changes. Each build filters the list into
 * positions, and the card grid and the table both reach their facilities through those positions.
 * Cards and rows are made on demand by closures that share ownership of the lists, so positions
 * and list stay matched even after the context receives a new list.
 */
#include "orvel_nuv/pages/facilities/facilities_page.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "orvel_nuv/components/header/style_values.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/facilities/facility_texts.h"
#include "qelt2/context_provider.h"
#include "qelt2/signal/effect.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/scroll/virtual_flex.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::facilities {

namespace {

namespace w = qelt2::widgets;
using components::header::px;
using w::containers::Column;
using w::containers::DecoratedBox;
using w::containers::Row;

constexpr float CARD_MIN_WIDTH = 300;
// Used twice: as the row height given to the grid and as the height style of the card itself. The
// two have to stay equal.
constexpr float CARD_HEIGHT = 150;
constexpr float CARD_GAP = 16;

using i18n::translated;

// Without a child this is an empty box, which the toolbar puts between the view choice and the add
// button to take up the space.
w::Styled<DecoratedBox> grow(w::WidgetPtr child = nullptr) {
  return child ? w::styled(DecoratedBox().child(std::move(child))).class_("grow") : w::styled(DecoratedBox()).class_("grow");
}

// A list that is not there yet counts as empty. The span owns nothing, so the list pointer has to
// outlive it.
std::span<const models::Device> device_span(const models::DeviceList& devices) {
  return devices ? std::span<const models::Device>(*devices) : std::span<const models::Device>();
}

// Glyph and class are copied into strings, so the views need to last only for the call.
w::Styled<Row> card_line(std::string_view glyph, std::string text, std::string_view text_class) {
  return w::styled(Row()
                       .with_gap(6)
                       .child(w::styled(w::visual::Icon(std::string(glyph)))
                                  .style("icon-size", px(16))
                                  .class_("t-secondary"))
                       .child(w::styled(w::basic::Text(std::move(text)))
                                  .class_(std::string(text_class))
                                  .style("font-size", px(12))));
}

// Zero has a phrase of its own; any other count stands in front of one common phrase, so 3 gives
// "3 " and the text of facilities.devices_count.
std::string devices_text(std::size_t count, i18n::Language lang) {
  if (count == 0) return translated("facilities.no_devices", lang);
  return fmt::format("{} {}", count, translated("facilities.devices_count", lang));
}

// The mode is the position of the chosen segment, 0 for cards and 1 for the table. The same number
// goes into the signal and the settings, so swapping the segments would change what a saved value
// means.
w::Styled<Row> toolbar(const context::AppCtx& app, std::size_t mode, i18n::Language lang) {
  std::vector<w::input::Segment> segments{{translated("facilities.view.cards", lang), "\uE9B0"},
                                          {translated("facilities.view.table", lang), "\uF101"}};
  // The callback keeps its own handle of the signal, since it runs long after the reference to the
  // context is gone. Setting the signal both redraws the content and triggers the saving effect.
  auto view_choice = w::input::SegmentedButton(std::move(segments), mode).with_on_change(
      w::Callback<std::size_t>([mode_signal = app.facilities_view_mode](std::size_t chosen) {
        mode_signal.set(chosen);
      }));
  auto add = w::styled(w::input::Button(translated("btn.add_facility", lang))
                           .with_icon("\uE145")
                           .with_on_click(w::Callback<>([open = app.show_add_facility] { open.set(true); })))
                 .class_("primary");
  return w::styled(Row().with_gap(12).child(std::move(view_choice)).child(grow()).child(std::move(add)));
}

w::WidgetPtr card_grid(const models::FacilityList& facilities, const models::DeviceList& devices,
                       std::vector<std::size_t> shown, i18n::Language lang) {
  // Taken before the positions are moved into the builder; afterwards shown can no longer be
  // relied on for its size.
  const auto count = shown.size();
  // An item is an index into shown, not into the list: with shown {2, 5}, item 1 draws facility 5.
  // Capturing the list pointers by value keeps the lists alive for as long as the grid may ask for
  // cards.
  auto builder = w::scroll::item_builder(
      [facilities, devices, shown = std::move(shown), lang](std::uint64_t item) -> w::WidgetPtr {
        return facility_card((*facilities)[shown[item]], device_span(devices), lang);
      });
  return w::share_widget(
      w::scroll::VirtualFlex(count, CARD_HEIGHT, std::move(builder)).with_item_width(CARD_MIN_WIDTH).with_gap(CARD_GAP));
}

// The get() calls tie the content to five signals: language, search text, view mode, facilities
// and devices. A change to one of them builds toolbar, count and list anew.
w::Styled<Column> facilities_content(const context::AppCtx& app) {
  const i18n::Language lang = app.language.get();
  const std::string query = app.search_query.get();
  const std::size_t mode = app.facilities_view_mode.get();
  models::FacilityList facilities = app.facilities.get();
  // The pointer may be null until a list is set. An empty list lets the code below dereference it;
  // a null device list is left as it is, because device_span handles that.
  if (!facilities) facilities = std::make_shared<const std::vector<models::Facility>>();
  models::DeviceList devices = app.devices.get();
  // These positions hold for this very list, so the two are handed on together.
  std::vector<std::size_t> shown = filter_facilities(*facilities, query);
  // Counts what passed the search, not the whole list, and has to be built before shown is moved
  // away below.
  auto count = w::styled(w::basic::Text(fmt::format("{}: {}", translated("facilities.count", lang), shown.size())))
                   .class_("facilities-count")
                   .style("font-size", px(12));
  // Any mode but 0 shows the table, so a saved number with no segment, such as 7, still gives a
  // usable page.
  w::WidgetPtr list = mode == 0 ? card_grid(facilities, devices, std::move(shown), lang)
                                : w::share_widget(facility_table_columns(facilities, devices, std::move(shown), lang));
  return w::styled(Column().with_gap(8).child(toolbar(app, mode, lang)).child(std::move(count)).child(grow(std::move(list))));
}

// Saves the chosen view now and on every change, for as long as the page is shown.
void remember_view_mode(const context::AppCtx& app) {
  // Reads the mode with get(), which is what makes the effect run again. It holds copies of the
  // signal and the settings pointer, not the context reference.
  qelt2::signal::create_effect([mode = app.facilities_view_mode, settings = app.settings] {
    const std::size_t value = mode.get();
    config::update(*settings, [value](config::Settings& s) { s.set_facilities_view_mode(value); });
  });
}

}  // namespace

// The count covers only linked ids found among the given devices, so a link to an unknown device
// does not show.
w::WidgetPtr facility_card(const models::Facility& facility, std::span<const models::Device> devices,
                           i18n::Language lang) {
  auto body = Column()
                  .with_gap(8)
                  .child(w::styled(w::basic::Text(facility.name)).class_("facility-name"))
                  .child(card_line("\uE1B3", address_line(facility.city, facility.address), "facility-address"))
                  .child(card_line("\uE1B1", devices_text(linked_device_count(facility, devices), lang),
                                   "facility-devices"));
  // The grid refines its rows to what the cards measure: the card holds the row's height itself.
  return w::share_widget(
      w::styled(DecoratedBox(std::move(body))).class_("facility-card").style("height", px(CARD_HEIGHT)));
}

w::table::TableView facility_table_columns(models::FacilityList facilities, models::DeviceList devices,
                                           std::vector<std::size_t> shown, i18n::Language lang) {
  using w::table::TableColumn;
  // The order must match the cells that facility_table_row returns below, as the two are paired by
  // position only.
  std::vector<TableColumn> columns{
      TableColumn::flexible(translated("col.name", lang), 2),          TableColumn::flexible(translated("col.city", lang), 1),
      TableColumn::flexible(translated("col.address", lang), 1.5f),    TableColumn::flexible(translated("col.linked_devices", lang), 2),
      TableColumn::flexible(translated("col.coordinates", lang), 1),
  };
  // Read before the closure takes shown over by move.
  const auto count = shown.size();
  auto facility_table_row = [facilities = std::move(facilities), devices = std::move(devices),
                             shown = std::move(shown)](std::uint64_t row) -> w::table::TableRow {
    // A row past the end gives an empty row instead of reading outside shown.
    if (row >= shown.size()) return {};
    const models::Facility& f = (*facilities)[shown[row]];
    // Coordinates are cut to four places here: 51.123456 and 63.0 become "51.1235, 63.0000".
    return {f.name, f.city, f.address, linked_device_names(f, device_span(devices)), coordinates_text(f.lat, f.lng, 4)};
  };
  return w::table::TableView(std::move(columns), w::table::provider_rows(count, std::move(facility_table_row)));
}

std::unique_ptr<qelt2::widget::Widget> facilities_page() {
  const auto app = qelt2::use_context<context::AppCtx>();
  // Called outside the Reactive, so the effect is created once for the page and not again at each
  // redraw.
  remember_view_mode(app);
  // The closure holds a copy of the context, because it runs again after this function has
  // returned.
  auto content = w::containers::Reactive::of([app] { return facilities_content(app); });
  return std::make_unique<w::containers::Padding>(24, grow(w::share_widget(std::move(content))));
}

}  // namespace orvel_nuv::pages::facilities
