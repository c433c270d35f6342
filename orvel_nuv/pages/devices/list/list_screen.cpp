/*
 * Builds the widget tree of the device list from the current signals. device_list_screen reads the
 * language, the filters and the devices, gets the index for that device list from the cache, and
 * hands these to the helpers that build the toolbar, the filter bar, the active chips and the
 * device view. Data flows back only through callbacks: a control calls an action, the action
 * writes a signal, and the next build shows the result. Choices travel as codes and are translated
 * only for display.
 */
#include "orvel_nuv/pages/devices/list/list_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/json/code.h"
#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/pages/devices/list/device_card.h"
#include "orvel_nuv/pages/devices/list/device_filter.h"
#include "orvel_nuv/pages/devices/list/device_table.h"
#include "orvel_nuv/pages/devices/list/list_actions.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/navigation/tooltip.h"
#include "qelt2/widgets/popup/combobox.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/chip.h"

namespace orvel_nuv::pages::devices {
using components::device_looks::collect_select_options;
using components::device_looks::device_type_display_name;
using components::device_looks::resource_look;

namespace {

namespace w = qelt2::widgets;
using qelt2::zss::LengthUnit;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Row;

constexpr float POPUP_MAX_HEIGHT = 200;

// The code is what a drop-down reports and what the filter actions look up; the text key is used
// only to find the label.
struct ChoiceText {
  std::string_view code;
  std::string_view text_key;
};

// The codes here must equal those of the enum's code set, because the actions ignore a choice they
// cannot find there. A misspelt code would give an entry that does nothing when picked.
constexpr std::array<ChoiceText, 2> CONNECTION_CHOICES{{{"client", "filter.client"}, {"server", "filter.server"}}};
constexpr std::array<ChoiceText, 4> READING_STATUS_CHOICES{{{"no_data", "filter.no_data"},
                                                            {"partial", "filter.partial_data"},
                                                            {"complete", "filter.complete_data"},
                                                            {"with_errors", "filter.with_errors"}}};
constexpr std::array<ChoiceText, 4> SORT_CHOICES{{{"name_asc", "sort.name_asc"},
                                                  {"reading_complete", "sort.reading_complete"},
                                                  {"reading_incomplete", "sort.reading_incomplete"},
                                                  {"errors_desc", "sort.errors_desc"}}};

// The resource chips, "all" first.
struct ResourceChip {
  // No value stands for "all": picking that chip unsets the resource filter.
  std::optional<models::ResourceType> resource;
  std::string_view text_key;
};
constexpr std::array<ResourceChip, 6> RESOURCE_CHIPS{{{std::nullopt, "filter.all"},
                                                      {models::ResourceType::Heating, "resource.heating"},
                                                      {models::ResourceType::ColdWater, "resource.cold_water"},
                                                      {models::ResourceType::HotWater, "resource.hot_water"},
                                                      {models::ResourceType::Electricity, "resource.electricity"},
                                                      {models::ResourceType::Automation, "resource.automation"}}};

using i18n::translated;

// An empty box placed between the left and the right controls of a bar, where it takes up the
// spare width.
w::Styled<w::containers::DecoratedBox> grow_space() { return w::styled(w::containers::DecoratedBox()).class_("grow"); }

w::Styled<w::basic::Text> small_note(std::string text) {
  return w::styled(w::basic::Text(std::move(text))).class_("devices-count").style("font-size", StyleValue::Length{12});
}

// The code becomes the item's value and the translation its label, so the handlers receive the
// same choice in every language.
template <std::size_t N>
std::vector<w::input::DropdownItem> choice_items(const std::array<ChoiceText, N>& choices, i18n::Language lang) {
  std::vector<w::input::DropdownItem> items;
  for (const ChoiceText& choice : choices)
    items.push_back({std::string(choice.code), translated(choice.text_key, lang), {}, false});
  return items;
}

// Finds the label key for a code, as the active chips need it. A code missing from the table gives
// an empty key.
template <std::size_t N>
std::string_view choice_key(const std::array<ChoiceText, N>& choices, std::string_view code) {
  for (const ChoiceText& choice : choices)
    if (choice.code == code) return choice.text_key;
  return {};
}

// A drop-down of choices showing `selected` (none: the placeholder).
template <std::size_t N, class OnChange>
w::popup::Dropdown choice_dropdown(const std::array<ChoiceText, N>& choices, std::optional<std::string_view> selected,
                                   i18n::Language lang, OnChange on_change) {
  // The selection is given as a code, not as a label. Without one, with_selected is not called at
  // all.
  auto dropdown = w::popup::Dropdown(choice_items(choices, lang))
                      .with_max_height(POPUP_MAX_HEIGHT)
                      .with_on_change(w::Callback<std::string>(std::move(on_change)));
  if (selected) return std::move(dropdown).with_selected(*selected);
  return dropdown;
}

// Passes an unset filter through as no selection, which lets choice_dropdown take the optional
// field directly.
template <json::UnitCode E>
std::optional<std::string_view> code_of(const std::optional<E>& value) {
  if (!value) return std::nullopt;
  return json::code_text(*value);
}

Row resource_chips(const DevicesPageEnv& env, const config::DeviceFilters& filters, i18n::Language lang) {
  Row row;
  for (const ResourceChip& entry : RESOURCE_CHIPS) {
    w::visual::Chip chip(translated(entry.text_key, lang));
    // The "all" chip has no resource to look up, so it gets no icon; the test also guards the
    // dereference.
    if (entry.resource) chip.icon = std::string(resource_look(*entry.resource).glyph);
    // Comparing the optionals covers "all" as well: two empty optionals are equal, so that chip is
    // selected exactly when no resource filter is set. Clicking a selected chip stores the same
    // resource again and does not switch it off.
    row.child(std::move(chip)
                  .with_selected(filters.resource_type == entry.resource)
                  .with_on_click(w::Callback<>([filters = env.app.device_filters, resource = entry.resource] {
                    set_resource_filter(filters, resource);
                  })));
  }
  return std::move(row).with_gap(8).with_cross_align(CrossAlign::Center);
}

// The least widths the toolbar's and the filter bar's controls give up to in a window too narrow
// for them all on one line: a button and the view switch down to their icons, a field with its
// text cut.
constexpr float BUTTON_FLOOR = 50;
constexpr float VIEW_SWITCH_FLOOR = 72;
constexpr float DEVICE_TYPE_FLOOR = 120;
constexpr float HOST_FLOOR = 100;
constexpr float PORT_FLOOR = 80;
constexpr float CHOICE_FLOOR = 100;

// Wraps a widget in a minimum width and leaves its other styles alone, so each control can have
// its own floor.
template <class W>
w::Styled<W> yielding(W widget, float floor) {
  return w::styled(std::move(widget)).style("min-width", StyleValue::Length{floor});
}

// A toolbar button; its label also shows on hover, for when only its icon has room.
w::Styled<w::navigation::Tooltip> toolbar_button(std::string label, std::string_view icon, std::string_view look,
                                                 w::Callback<> on_click) {
  // The button takes a copy of the label because the tooltip needs it too; the original may be
  // moved only in the statement after this one.
  auto button = w::styled(w::input::Button(label).with_icon(std::string(icon)).with_on_click(std::move(on_click)))
                    .class_(std::string(look));
  return yielding(w::navigation::Tooltip(std::move(label), std::move(button)), BUTTON_FLOOR);
}

Row toolbar(const DevicesPageEnv& env, const config::DeviceFilters& filters, i18n::Language lang) {
  Row bar = Row()
                .child(resource_chips(env, filters, lang))
                .child(grow_space())
                .with_gap(8)
                .with_cross_align(CrossAlign::Center);
  // The note exists only while there is a status. Reading it with get() ties the build to the
  // signal, so progress and outcome of an import appear without further wiring.
  if (const std::optional<std::string> status = env.import_status.get()) bar.child(small_note(*status));
  // The callback holds its own copies of the client and the signals, so a click does not depend on
  // env still being alive.
  bar.child(toolbar_button(translated("btn.import_xls", lang), "\uE9FC", "secondary",
                           w::Callback<>([api = env.auth.api, status = env.import_status, devices = env.app.devices] {
                             start_xls_import(api, status, devices);
                           })))
      .child(toolbar_button(translated("btn.add_device", lang), "\uE145", "primary",
                            w::Callback<>(components::callbacks::set_flag_true(env.app.show_add_device))));
  return bar;
}

// Takes the shown text apart from the items, since a combo box may hold text that is not among its
// options. The change handler receives that text, and the filter action decides what it means.
w::popup::Combobox filter_combobox(std::vector<w::input::DropdownItem> items, std::string text, std::string placeholder,
                                   float width, w::Callback<std::string> on_change) {
  return w::popup::Combobox(std::move(items), std::move(text))
      .with_placeholder(std::move(placeholder))
      .with_width({width, LengthUnit::Px})
      .with_on_change(std::move(on_change));
}

// Lays out the filter controls, then the sort order and the view switch after the growing space.
// What each control shows is derived from the stored filters, so after a rebuild it reflects the
// accepted filter and not necessarily what was typed.
Row filter_bar(const DevicesPageEnv& env, const config::DeviceFilters& filters, const DeviceListIndex& index,
               i18n::Language lang) {
  // This is a reference, but the lambdas below capture it by value and so hold a copy of the
  // signal object, which stays valid after env is gone.
  const FiltersSignal& signal = env.app.device_filters;
  // The combo boxes work on text, so optional values are turned into strings: port 502 becomes
  // "502", and an unset filter becomes the empty string.
  const std::string type_text =
      filters.device_type ? std::string(device_type_display_name(*filters.device_type)) : std::string();
  const std::string port_text = filters.port ? std::to_string(*filters.port) : std::string();
  // The position of a segment is the view mode stored in the signal: 0 for cards, 1 for the table.
  // device_view relies on this order, so swapping the segments would swap the views under their
  // labels.
  const std::vector<w::input::Segment> segments{{translated("devices.view.cards", lang), "\uE9B0"},
                                                {translated("devices.view.table", lang), "\uF101"}};
  const std::size_t mode = env.app.devices_view_mode.get();
  // The host and port options come from the index of the device list, already distinct and sorted,
  // while the device types come from the known models. The sort drop-down always has a selection,
  // since the sort order is never unset.
  return Row(yielding(filter_combobox(collect_select_options(), type_text, translated("filter.device_type", lang), 200,
                                      w::Callback<std::string>([signal](const std::string& t) {
                                        apply_device_type_filter_text(signal, t);
                                      })),
                      DEVICE_TYPE_FLOOR),
             yielding(choice_dropdown(CONNECTION_CHOICES, code_of(filters.connection_filter), lang,
                                      [signal](const std::string& c) { apply_connection_filter_choice(signal, c); }),
                      CHOICE_FLOOR),
             yielding(filter_combobox(string_options(index.host_options()), filters.host.value_or(""),
                                      translated("filter.ip_host", lang), 180,
                                      w::Callback<std::string>(
                                          [signal](const std::string& t) { apply_host_filter_text(signal, t); })),
                      HOST_FLOOR),
             yielding(filter_combobox(number_options(index.port_options()), port_text, translated("filter.port", lang),
                                      120, w::Callback<std::string>([signal](const std::string& t) {
                                        apply_port_filter_text(signal, t);
                                      })),
                      PORT_FLOOR),
             yielding(
                 choice_dropdown(READING_STATUS_CHOICES, code_of(filters.reading_status_filter), lang,
                                 [signal](const std::string& c) { apply_reading_status_filter_choice(signal, c); }),
                 CHOICE_FLOOR),
             grow_space(),
             yielding(choice_dropdown(SORT_CHOICES, json::code_text(filters.sort_order), lang,
                                      [signal](const std::string& c) { apply_sort_order_choice(signal, c); }),
                      CHOICE_FLOOR),
             yielding(w::input::SegmentedButton(segments, mode)
                          .with_on_change(
                              w::Callback<std::size_t>(components::callbacks::set_index(env.app.devices_view_mode))),
                      VIEW_SWITCH_FLOOR))
      .with_gap(8)
      .with_cross_align(CrossAlign::Center);
}

// The clear action is a plain function pointer, so each chip can be given the one that unsets its
// own filter. The signal is captured by value because the chip is removed long after this call.
w::visual::Chip active_chip(std::string label, const FiltersSignal& filters, void (*clear)(const FiltersSignal&)) {
  return w::visual::Chip(std::move(label))
      .with_selected(true)
      .with_removable(true)
      .with_on_remove(w::Callback<>([filters, clear] { clear(filters); }));
}

// The chips of the set filters but the resource and the sort order; none when nothing is set.
std::vector<w::visual::Chip> active_filter_chips(const DevicesPageEnv& env, const config::DeviceFilters& filters,
                                                 i18n::Language lang) {
  const FiltersSignal& signal = env.app.device_filters;
  // The order of the tests below is the order of the chips on screen.
  std::vector<w::visual::Chip> chips;
  if (filters.device_type)
    chips.push_back(active_chip(
        fmt::format("{}: {}", translated("filter.device_type", lang), device_type_display_name(*filters.device_type)), signal,
        clear_device_type_filter));
  // The label goes from value to code to text key to translation: ConnectionKind::Client gives
  // "client", then "filter.client", then the word in the current language.
  if (filters.connection_filter)
    chips.push_back(active_chip(translated(choice_key(CONNECTION_CHOICES, json::code_text(*filters.connection_filter)), lang),
                                signal, clear_connection_filter));
  if (filters.host) chips.push_back(active_chip(fmt::format("IP: {}", *filters.host), signal, clear_host_filter));
  if (filters.port)
    chips.push_back(
        active_chip(fmt::format("{}: {}", translated("filter.port", lang), *filters.port), signal, clear_port_filter));
  if (filters.reading_status_filter)
    chips.push_back(
        active_chip(translated(choice_key(READING_STATUS_CHOICES, json::code_text(*filters.reading_status_filter)), lang),
                    signal, clear_reading_status_filter));
  return chips;
}

Row active_filters_row(const DevicesPageEnv& env, std::vector<w::visual::Chip> chips, i18n::Language lang) {
  // With a single chip its own remove button is enough, so "clear all" appears from two chips on.
  // It reaches further than the chips beside it, as it also resets the resource and the sort
  // order.
  const bool several = chips.size() >= 2;
  Row row;
  for (w::visual::Chip& chip : chips) row.child(std::move(chip));
  if (several)
    row.child(
        w::styled(w::input::Button(translated("filter.clear_all", lang))
                      .with_on_click(w::Callback<>([filters = env.app.device_filters] { clear_all_filters(filters); })))
            .class_("text"));
  return std::move(row).with_gap(6).with_cross_align(CrossAlign::Center);
}

// Builds only the view in use and moves the listed devices into it. Mode 0 gives the cards; any
// other value falls through to the table.
w::WidgetPtr device_view(const DevicesPageEnv& env, ListedDevices listed) {
  if (env.app.devices_view_mode.get() == 0) return w::share_widget(device_cards(env.app, std::move(listed)));
  return w::share_widget(device_table_columns(env.app, std::move(listed)));
}

}  // namespace

// Each get() below makes an effect that builds the screen depend on that signal, so a new
// language, filter or device list leads to a new build.
Column device_list_screen(const DevicesPageEnv& env) {
  const i18n::Language lang = env.app.language.get();
  // One snapshot of the filters serves the toolbar, the filter bar and the chips, so they cannot
  // disagree within a build.
  const config::DeviceFilters filters = env.app.device_filters.get();
  const context::DeviceList devices = env.app.devices.get();
  // The index is a reference into the cache and is asked for with the same device list that is
  // passed on to listed_devices, so that both describe the same devices.
  const DeviceListIndex& index = env.index_cache->index_of(devices);
  ListedDevices listed = listed_devices(env, index, devices);
  // The count has to be taken here, before listed is moved into the device view at the end. It is
  // the number of devices listed, not of all devices loaded.
  auto count = small_note(fmt::format("{}: {}", translated("devices.count", lang), listed.count()));
  Column screen =
      Column(toolbar(env, filters, lang), Row()
                                              .child(w::styled(filter_bar(env, filters, index, lang)).class_("grow"))
                                              .child(std::move(count))
                                              .with_gap(12));
  // The row is added only when there is a chip, so no empty row and gap appear above the devices.
  if (std::vector<w::visual::Chip> chips = active_filter_chips(env, filters, lang); !chips.empty())
    screen.child(active_filters_row(env, std::move(chips), lang));
  screen.child(w::styled(w::containers::DecoratedBox().child(device_view(env, std::move(listed)))).class_("grow"));
  return std::move(screen).with_gap(8).with_cross_align(CrossAlign::Stretch);
}

}  // namespace orvel_nuv::pages::devices
