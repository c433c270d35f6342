/*
 * Builds the window for adding a facility out of the signals held in AddFacilityForm. The form and
 * the contexts are taken once, outside the rebuilt parts, so the input outlives both a rebuild and
 * a closed window. Inside, the lookup row, the coordinates, the device selector and the map sit in
 * their own Reactive and follow just the signals they read, while the text fields write to the
 * form without following it. The buttons pass the form on to on_geocode, on_create_facility and
 * close_add_facility, whose signal writes bring the parts up to date.
 */
#include "orvel_nuv/pages/facilities/add_facility_dialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/header/style_values.h"
#include "orvel_nuv/components/overlay/while_open.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/map_home.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/facilities/add_facility_form.h"
#include "orvel_nuv/pages/facilities/facility_texts.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/map/map_view.h"
#include "qelt2/widgets/popup/multiselect.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::pages::facilities {

using qelt2::signal::Signal;

namespace {

namespace w = qelt2::widgets;
using components::header::px;
using w::containers::Column;
using w::containers::DecoratedBox;
using w::containers::Row;

constexpr float WINDOW_WIDTH = 900;
constexpr float FIELD_WIDTH = 400;
constexpr float MAP_HEIGHT = 420;
// The map uses this zoom around MAP_HOME while there are no coordinates, and FOUND_ZOOM once both
// are set.
constexpr std::uint8_t DEFAULT_ZOOM = 5;
constexpr std::uint8_t FOUND_ZOOM = 15;

using i18n::translated;

template <class W>
w::Styled<DecoratedBox> grow(W child) {
  return w::styled(DecoratedBox(std::move(child))).class_("grow");
}

w::Styled<w::basic::Text> field_label(std::string_view key, i18n::Language lang) {
  return w::styled(w::basic::Text(translated(key, lang))).class_("facilities-count").style("font-size", px(12));
}

Column labelled(std::string_view key, i18n::Language lang, w::WidgetPtr field) {
  return Column().with_gap(4).child(field_label(key, lang)).child(std::move(field));
}

Column text_group(std::string_view key, i18n::Language lang, const Signal<std::string>& value) {
  // The value is read untracked, so a keystroke stored by the callback does not rebuild the form
  // around the field being typed in. The price is that a later write to the signal from elsewhere
  // is not seen here until the form is rebuilt, which is what the resets counter is for.
  auto field = w::text_edit::TextField(value.get_untracked())
                   .with_placeholder(translated(key, lang))
                   .with_width({FIELD_WIDTH, qelt2::zss::LengthUnit::Px})
                   .with_on_change(w::Callback<const std::string&>([value](const std::string& text) { value.set(text); }));
  return labelled(key, lang, w::share_widget(std::move(field)));
}

Row lookup_group(const AddFacilityForm& form, const context::AppCtx& app, i18n::Language lang) {
  // This tracked read is what makes the row follow the lookup. The empty status matches none of
  // the branches and leaves the text blank.
  const std::string status = form.geocode_status.get();
  std::string text;
  std::string cls = "geocode-status";
  if (status == GEOCODE_SEARCHING) text = translated("geocode.searching", lang);
  if (status == GEOCODE_NOT_FOUND || status == GEOCODE_FAILED) {
    text = translated(status == GEOCODE_FAILED ? "geocode.failed" : "geocode.not_found", lang);
    cls = "geocode-error";
  }
  // The callback holds its own copy of the form; the copy shares the signals and the lookup
  // counter, so a search started here can be overtaken or cancelled through any other copy.
  auto button = w::styled(w::input::Button(translated("btn.geocode", lang))
                              .with_on_click(w::Callback<>([form, geocoder = app.geocoder] { on_geocode(form, geocoder); })))
                    .class_("secondary");
  return Row()
      .with_gap(8)
      .with_cross_align(w::containers::CrossAlign::Center)
      .child(std::move(button))
      .child(w::styled(w::basic::Text(std::move(text))).class_(std::move(cls)).style("font-size", px(11)));
}

Column coordinates_group(const AddFacilityForm& form, i18n::Language lang) {
  auto text = w::styled(w::basic::Text(coordinates_text(form.lat.get(), form.lng.get(), 6)))
                  .class_("t-secondary")
                  .style("font-size", px(13));
  return labelled("field.coordinates", lang, w::share_widget(std::move(text)));
}

// The options are the devices in list order; the choice is stored by id.
Column devices_group(const AddFacilityForm& form, const models::DeviceList& devices, i18n::Language lang) {
  // The selector works with positions while the form keeps ids, so both directions are converted
  // here. With devices A, B, C and the id of C chosen, the selection is {2}; if a new list arrives
  // as C, A, the rebuild turns the same id into {0}. A null list gives an empty selector.
  std::vector<w::input::DropdownItem> items;
  w::popup::Selection selected;
  const std::vector<json::Uuid> chosen = form.linked_devices.get();
  if (devices) {
    for (std::size_t i = 0; i < devices->size(); ++i) items.push_back({.value = std::to_string(i), .label = (*devices)[i].name, .icon = std::nullopt});
    for (const json::Uuid& id : chosen) {
      // An id that is not in the list is left out of the selection but stays in the form, so it
      // shows again if its device returns before the user changes the choice.
      const auto it = std::ranges::find(*devices, id, &models::Device::id);
      if (it != devices->end()) selected.push_back(static_cast<std::size_t>(it - devices->begin()));
    }
  }
  auto select = w::popup::Multiselect(std::move(items), std::move(selected))
                    .with_placeholder("Select...")
                    .with_width({FIELD_WIDTH, qelt2::zss::LengthUnit::Px})
                    .with_on_change(w::Callback<w::popup::Selection>([form, devices](w::popup::Selection positions) {
                      // The positions refer to the list captured with the items, not to whatever
                      // the signal holds by now. The new ids replace the whole earlier choice,
                      // including ids that had no item to show.
                      std::vector<json::Uuid> ids;
                      for (const std::size_t p : positions)
                        if (devices && p < devices->size()) ids.push_back((*devices)[p].id);
                      form.linked_devices.set(std::move(ids));
                    }));
  return labelled("field.linked_devices", lang, w::share_widget(std::move(select)));
}

Row buttons_group(const AddFacilityForm& form, const context::AppCtx& app, const api::ApiClient& api,
                  i18n::Language lang) {
  auto cancel = w::styled(w::input::Button(translated("btn.cancel", lang))
                              .with_on_click(w::Callback<>([form, open = app.show_add_facility] {
                                close_add_facility(form, open);
                              })))
                    .class_("text");
  auto create = w::styled(w::input::Button(translated("btn.create", lang))
                              .with_icon("\uE145")
                              .with_on_click(w::Callback<>([form, app, api] { on_create_facility(form, app, api); })))
                    .class_("primary");
  return Row().with_gap(8).child(grow(DecoratedBox())).child(std::move(cancel)).child(std::move(create));
}

w::map::MapView facility_map(const AddFacilityForm& form, const context::AppCtx& app) {
  w::map::MapView map;
  map.provider = app.tile_provider;
  map.tile_cache = app.tile_cache;
  map.height = MAP_HEIGHT;
  map.center = context::MAP_HOME;
  map.zoom = DEFAULT_ZOOM;
  // Both coordinates are read before the test, so the map follows each of them even when the first
  // is missing. A lookup sets latitude and then longitude, and a state with just one of them still
  // shows the home view.
  const std::optional<double> lat = form.lat.get();
  const std::optional<double> lng = form.lng.get();
  if (!lat || !lng) return map;
  map.center = {*lat, *lng};
  map.zoom = FOUND_ZOOM;
  // The centre and zoom already describe the found point; the flight adds the animated move there,
  // lasting 1500 ms.
  map.fly_to = w::map::FlyTo{*lat, *lng, FOUND_ZOOM};
  map.fly_easing = {qelt2::animation::Easing::Kind::EaseOutCubic};
  map.fly_duration_ms = 1500;
  // The name is tracked only from here on: before a point is found, typing a name leaves the map
  // alone; afterwards each change rebuilds it so that the marker's label keeps up.
  const std::string name = form.name.get();
  map.markers.push_back({.label = name.empty() ? std::string("Объект") : name,
                         .animation = std::chrono::milliseconds(400),
                         .lat = *lat,
                         .lon = *lng,
                         .color = qelt2::Color{0.9f, 0.2f, 0.2f, 1.0f},
                         .size = 14});
  return map;
}

// The parts that follow the lookup, the choice of devices and the name, each rebuilt on its own.
template <class Build>
w::containers::Reactive part(Build build) {
  return w::containers::Reactive::of(std::move(build));
}

Row add_facility_form(const AddFacilityForm& form, const context::AppCtx& app, const api::ApiClient& api) {
  const i18n::Language lang = app.language.get();
  // The value is unused; reading it subscribes the whole form to the counter that clear_form
  // raises. The text fields took their text untracked, so without this a form on screen would go
  // on showing the old text after its signals were emptied.
  form.resets.get();
  auto fields = Column()
                    .with_gap(12)
                    .child(text_group("field.name", lang, form.name))
                    .child(text_group("field.city", lang, form.city))
                    .child(text_group("field.address", lang, form.address))
                    .child(part([form, app, lang] { return lookup_group(form, app, lang); }))
                    .child(part([form, lang] { return coordinates_group(form, lang); }))
                    .child(part([form, app, lang] { return devices_group(form, app.devices.get(), lang); }))
                    .child(buttons_group(form, app, api, lang));
  return Row()
      .with_gap(16)
      .child(grow(std::move(fields)))
      .child(grow(part([form, app] { return facility_map(form, app); })));
}

}  // namespace

w::containers::Reactive add_facility_dialog(Signal<bool> open) {
  const auto app = qelt2::use_context<context::AppCtx>();
  const api::ApiClient api = qelt2::use_context<api::AuthCtx>().api;
  // Made outside the Reactive below: that one runs again on a language change, and a form made
  // inside it would start empty each time.
  const AddFacilityForm form = make_add_facility_form();
  return w::containers::Reactive::of([form, app, api, open] {
    // The title reads the language here, and while_open puts off building the contents until the
    // window is open, so a closed one does no work when the device list changes.
    return w::overlay::FloatingWindow(translated("dialog.add_facility", app.language.get()), open, form.position,
                                      {WINDOW_WIDTH, 0})
        .with_icon("\uE7F1")
        .with_closable(true)
        .with_center_once(true)
        .with_on_close(w::Callback<>([form, open] { close_add_facility(form, open); }))
        .child(components::overlay::while_open(open, [form, app, api] { return add_facility_form(form, app, api); }));
  });
}

}  // namespace orvel_nuv::pages::facilities
