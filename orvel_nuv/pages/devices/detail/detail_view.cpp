/*
 * Turns the state of one opened device into a widget tree, afresh on each call. The build takes
 * the language, the mode and the passport metadata once into a ViewInputs, which the helpers below
 * share; they read the remaining signals from the state themselves. A two-column grid of field
 * cards stands beside a column with the map and the record data, under a header of buttons. Click
 * handlers run after the build has ended, so they hold copies of signals or of the shared state,
 * not references into ViewInputs.
 */
#include "orvel_nuv/pages/devices/detail/detail_view.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "orvel_nuv/api/geocoder.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/context/map_home.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/device_texts.h"
#include "orvel_nuv/pages/devices/detail/detail_actions.h"
#include "orvel_nuv/pages/devices/detail/detail_fields.h"
#include "orvel_nuv/pages/devices/detail/field_groups.h"
#include "orvel_nuv/pages/devices/detail/meta_rows.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/map/map_view.h"
#include "qelt2/widgets/scroll/grid.h"

namespace orvel_nuv::pages::devices {
namespace w = qelt2::widgets;
using qelt2::signal::Signal;
using components::device_looks::collect_select_options;
using components::device_looks::collect_translated_select_options;
using components::device_looks::DEVICE_MODELS;
using components::device_looks::DeviceModel;
using components::device_looks::RESOURCE_TYPE_OPTIONS;
using components::device_looks::ResourceOption;

namespace {

namespace cb = components::callbacks;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Row;
using Rows = std::vector<w::WidgetPtr>;

// What one build of the view reads, once.
struct ViewInputs {
  // A reference, so a ViewInputs must not outlive the state it was made from. It serves a single
  // build and is not captured by any callback.
  const DeviceDetailState& state;
  i18n::Language lang;
  bool editing;
  Metadata metadata;

  std::string tr(std::string_view key) const { return std::string(i18n::translate(key, lang)); }
};

// Takes the widget by value and moves it into shared ownership, which lets rows of different
// widget types stand in one vector.
template <class W>
void add(Rows& rows, W widget) {
  rows.push_back(w::share_widget(std::move(widget)));
}

// An empty icon means a button with text only, as for back and cancel.
w::input::Button header_button(std::string label, std::string_view icon, w::Callback<> on_click) {
  auto button = w::input::Button(std::move(label)).with_on_click(std::move(on_click));
  if (!icon.empty()) return std::move(button).with_icon(std::string(icon));
  return button;
}

// Back, poll, summary and readings stand in both modes. View mode then adds edit and returns
// early; edit mode adds cancel, save and delete instead.
Row detail_header(const SharedDetailState& shared, const ViewInputs& in) {
  const DeviceDetailState& s = *shared;
  Row header = Row().with_gap(12).with_cross_align(CrossAlign::Center).class_("device-detail-header");
  // The handler needs nothing but the selection signal, so it copies that one and not the whole
  // state.
  header.child(header_button(in.tr("btn.back"), {}, w::Callback<>([selected = s.app.selected_device] {
                                close_device_detail(selected);
                              })).class_("device-back-btn"));
  // The title takes the room the buttons leave, so that a long name cannot push them out.
  header.child(grow_box(w::share_widget(w::styled(w::basic::Text(s.name.get()).with_weight(700).with_max_lines(1))
                                            .class_("device-title")
                                            .style("font-size", StyleValue::Length{20}))));
  header.child(header_button(in.tr("btn.poll"), "\uE037", w::Callback<>([open = s.polling_open] { open.set_anywhere(true); }))
                   .class_("primary")
                   .class_("device-poll-btn"));
  header.child(header_button(in.tr("btn.summary"), "\uE873", w::Callback<>([open = s.summary_open] { open.set_anywhere(true); }))
                   .class_("device-summary-btn"));
  // The name is read when the button is clicked, not when it is built, so the readings open under
  // the name the signal holds at that moment.
  header.child(header_button(in.tr("btn.readings"), "\uE6E1", w::Callback<>([app = s.app, id = s.id, name = s.name] {
                                context::open_readings_for_device(app, id, name.get_untracked());
                              })).class_("device-readings-btn"));
  if (!in.editing) {
    header.child(header_button(in.tr("btn.edit"), "\uE3C9", w::Callback<>([editing = s.editing] { editing.set_anywhere(true); }))
                     .class_("device-edit-btn"));
    return header;
  }
  // `shared` is a reference parameter here, so cancel and save capture a copy of it: the state
  // must still exist when the click comes, long after this function has returned.
  header.child(header_button(in.tr("btn.cancel"), {}, w::Callback<>([shared] { cancel_device_edits(*shared); }))
                   .class_("device-cancel-btn"));
  header.child(header_button(in.tr("btn.save"), "\uE161", w::Callback<>([shared] { save_device_edits(shared); })).class_("primary"));
  // This only opens the confirmation; the deletion itself starts from the dialog that
  // device_screen builds on the same flag.
  header.child(header_button(in.tr("btn.delete"), "\uE872", w::Callback<>([open = s.confirm_delete_open] {
                                open.set_anywhere(true);
                              })).class_("danger"));
  return header;
}

// The passport rows of one group: inputs while editing, else the values that are set.
void add_passport_rows(Rows& rows, const ViewInputs& in, const FieldGroup& group, bool shorten_dates) {
  for (std::string_view key : group.keys) {
    // A key missing from the metadata is treated like one with an empty text.
    const auto found = in.metadata.find(std::string(key));
    std::string text = found == in.metadata.end() ? std::string() : models::meta_value_text(found->second);
    std::string label = device_passport_meta_fields(key, in.lang);
    if (in.editing) {
      add(rows, meta_edit_row(std::move(label), std::move(text), std::string(key), in.state.metadata));
      continue;
    }
    if (text.empty() || text == "Не задано") continue;
    add(rows, field_value_row(std::move(label), shorten_dates ? passport_date_time_text(text) : text));
  }
}

// The result of the search is dereferenced without a check, so FIELD_GROUPS must keep an entry
// titled CONNECTION_GROUP.
const FieldGroup& connection_group() {
  return *std::ranges::find(FIELD_GROUPS, CONNECTION_GROUP, &FieldGroup::title_key);
}

// Looks the code up in the table of models; a code that is not listed gives an empty name.
std::string model_name(const std::string& code) {
  const auto row = std::ranges::find(DEVICE_MODELS, code, &DeviceModel::code);
  return row == DEVICE_MODELS.end() ? std::string() : std::string(row->display_name);
}

// The option holds a translation key, not a text, so the name follows the language of this build.
// An unknown code gives an empty string.
std::string resource_name(const ViewInputs& in, const std::string& code) {
  const auto option = std::ranges::find(RESOURCE_TYPE_OPTIONS, code, &ResourceOption::code);
  return option == RESOURCE_TYPE_OPTIONS.end() ? std::string() : in.tr(option->text_key);
}

// The name and serial number rows take the mode as an argument and serve both modes, while the two
// codes and the flag need a different kind of row in each: a select or toggle bound to the signal
// for editing, a plain text for viewing.
Rows basic_rows(const ViewInputs& in) {
  const DeviceDetailState& s = in.state;
  Rows rows;
  add(rows, field_text_row(in.tr("field.name"), s.name, in.tr("field.name"), in.editing));
  const std::string model = s.device_type_code.get();
  const std::string resource = s.resource_type_code.get();
  if (in.editing) {
    add(rows, field_select_row(in.tr("field.device_type"), s.device_type_code, collect_select_options()));
    add(rows, field_select_row(in.tr("field.resource_type"), s.resource_type_code,
                               collect_translated_select_options(in.lang)));
  } else {
    add(rows, field_value_row(in.tr("field.device_type"), model_name(model)));
    add(rows, field_value_row(in.tr("field.resource_type"), resource_name(in, resource)));
  }
  add(rows, field_text_row(in.tr("field.serial_number"), s.serial_number, in.tr("field.optional"), in.editing));
  if (in.editing)
    add(rows, field_toggle_row(in.tr("field.enabled"), s.enabled));
  else
    add(rows, field_value_row(in.tr("field.enabled"), s.enabled.get() ? "Да" : "Нет"));
  return rows;
}

// Joins the device's own connection fields with the passport keys of the connection group, which
// section_cards therefore skips.
Rows connection_rows(const ViewInputs& in) {
  const DeviceDetailState& s = in.state;
  Rows rows;
  add(rows, field_text_row(in.tr("field.host"), s.host, "10.100.10.1", in.editing));
  add(rows, field_text_row(in.tr("field.port"), s.port, "9999", in.editing));
  add(rows, field_text_row(in.tr("field.modbus_address"), s.modbus_address, "1", in.editing));
  // Date-times among these entries stay as stored, unlike those in the other groups.
  add_passport_rows(rows, in, connection_group(), false);
  return rows;
}

Rows location_rows(const ViewInputs& in) {
  Rows rows;
  add(rows, field_text_row(in.tr("field.location"), in.state.location, in.tr("field.optional"), in.editing));
  // The facility comes from locate_device and is not edited here: it is a plain value in both
  // modes, and there is no row while the name is empty.
  const std::string facility = in.state.facility_name.get();
  if (!facility.empty()) add(rows, field_value_row(in.tr("field.facility"), facility));
  return rows;
}

// `index` is a position in FIELD_GROUPS, not among the cards shown. When the state has no flag for
// it, the card gets a new signal of its own that starts false and is not kept in the state.
Signal<bool> group_flag(const DeviceDetailState& s, std::size_t index) {
  if (s.group_expanded && index < s.group_expanded->size()) return (*s.group_expanded)[index];
  return Signal<bool>(false);
}

// Three fixed cards come first, then the passport groups in table order, then the custom fields,
// which show only while editing.
w::scroll::Grid section_cards(const ViewInputs& in) {
  const DeviceDetailState& s = in.state;
  w::scroll::Grid grid = w::scroll::Grid(2).with_row_gap(12).with_col_gap(12).with_masonry(true);
  grid.add(w::share_widget(detail_card(in.tr("section.basic_info"), basic_rows(in), s.basic_expanded)));
  grid.add(w::share_widget(detail_card(in.tr("section.connection"), connection_rows(in), s.connection_expanded)));
  grid.add(w::share_widget(detail_card(in.tr("section.location_map"), location_rows(in), s.location_expanded)));
  for (std::size_t i = 0; i < FIELD_GROUPS.size(); ++i) {
    const FieldGroup& group = FIELD_GROUPS[i];
    // Skipping with `continue` leaves `i` as the table index, so each card keeps its own flag
    // whichever cards are left out: "group.location" uses flag 2 even when the general group is
    // empty and has no card.
    if (group.title_key == CONNECTION_GROUP) continue;
    Rows rows;
    add_passport_rows(rows, in, group, true);
    // In view mode a group without a single set value gets no card.
    if (rows.empty() && !in.editing) continue;
    grid.add(w::share_widget(detail_card(in.tr(group.title_key), std::move(rows), group_flag(s, i))));
  }
  if (in.editing)
    grid.add(w::share_widget(detail_card(in.tr("group.custom"),
                                         custom_meta_rows(in.metadata, s.metadata, s.add_field_open, in.lang),
                                         s.custom_expanded)));
  return grid;
}

// Without a latitude the map is centred on MAP_HOME at zoom 7 and has no marker. With one it is
// centred on the device at zoom 17, with a flight to that point and a marker on it. Latitude alone
// decides; locate_device writes both coordinates when it finds a place.
w::map::MapView device_map(const ViewInputs& in) {
  const DeviceDetailState& s = in.state;
  const std::optional<double> lat = s.latitude.get();
  const std::optional<double> lon = s.longitude.get();
  w::map::MapView map;
  map.provider = s.app.tile_provider;
  map.tile_cache = s.app.tile_cache;
  // Tile requests carry the same user agent as the address lookups.
  map.loader.user_agent = std::string(api::GEOCODER_USER_AGENT);
  map.height = 500;
  map.center = {lat.value_or(context::MAP_HOME.lat), lon.value_or(context::MAP_HOME.lon)};
  map.zoom = lat ? 17 : 7;
  if (!lat) return map;
  // The flight ends at the centre and zoom already set above; change the 17 in both places
  // together.
  map.fly_to = w::map::FlyTo{map.center.lat, map.center.lon, 17};
  map.fly_duration_ms = 1500;
  map.fly_easing = {qelt2::animation::Easing::Kind::EaseOutCubic};
  const std::string name = s.name.get();
  // A marker needs some label, so a device without a name gets the general word.
  map.markers.push_back({.label = name.empty() ? "Прибор" : name,
                         .animation = std::chrono::milliseconds(400),
                         .lat = map.center.lat,
                         .lon = map.center.lon,
                         .color = qelt2::Color{0.9f, 0.2f, 0.2f, 1.0f},
                         .size = 14,
                         .pulse = false});
  return map;
}

Box map_card(const ViewInputs& in) {
  Column column = Column().child(device_map(in));
  // The same test as in device_map, so the note shows exactly when the map has no marker.
  if (!in.state.latitude.get())
    column.child(w::styled(w::basic::Text(in.tr("map.no_location")))
                     .class_("device-map-placeholder")
                     .style("font-size", StyleValue::Length{12}));
  return w::styled(w::containers::DecoratedBox(std::move(column))).class_("device-map-card");
}

// Shows the saved record, not the edited fields. The read is untracked, so it does not by itself
// make the surrounding view depend on the record.
Box info_card(const ViewInputs& in) {
  const models::Device saved = in.state.saved.get_untracked();
  Rows rows;
  add(rows, field_value_row(in.tr("field.created_at"), i18n::utc_time_text(saved.created_at, i18n::TimePattern::DateMinutes)));
  add(rows, field_value_row(in.tr("field.updated_at"), i18n::utc_time_text(saved.updated_at, i18n::TimePattern::DateMinutes)));
  // The first eight characters are enough to recognise a device by; they are not the full id.
  add(rows, field_value_row(in.tr("field.device_id"), in.state.id.to_string().substr(0, 8)));
  return detail_card(in.tr("section.device_info"), std::move(rows), in.state.info_expanded);
}

}  // namespace

// Language, mode and metadata are read with tracking, so a change to one of them rebuilds the view
// when it is built inside a Reactive, as device_screen does.
Column device_detail_view(const SharedDetailState& state) {
  const ViewInputs in{.state = *state,
                      .lang = state->app.language.get(),
                      .editing = state->editing.get(),
                      .metadata = state->metadata.get()};
  // The grow factors 3 and 2 share out the spare width: of 500 spare units the cards take 300 and
  // the map column 200.
  auto left = w::styled(w::containers::DecoratedBox(section_cards(in))).style("flex-grow", StyleValue::Number{3});
  auto right = w::styled(w::containers::DecoratedBox(Column(map_card(in), info_card(in)).with_gap(12)))
                   .style("flex-grow", StyleValue::Number{2});
  return Column().child(detail_header(state, in)).child(Row(std::move(left), std::move(right)).with_gap(20)).with_gap(16);
}

}  // namespace orvel_nuv::pages::devices
