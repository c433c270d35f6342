/*
 * Builds label-and-input rows over the metadata signal, with a remove button on the custom ones.
 * Changes go through edit_metadata, directly or by way of set_meta_field, so they reach the
 * signal's map and not the one the rows were built from.
 */
#include "orvel_nuv/pages/devices/detail/meta_rows.h"

#include <utility>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/json/document.h"
#include "orvel_nuv/pages/devices/detail/field_groups.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::pages::devices {
namespace w = qelt2::widgets;
using qelt2::signal::Signal;

using w::containers::CrossAlign;
using w::containers::Row;

namespace {

constexpr qelt2::zss::StyleSize FULL_WIDTH{100, qelt2::zss::LengthUnit::Percent};

w::text_edit::TextField meta_input(std::string text, std::string key, const Signal<Metadata>& metadata) {
  return w::text_edit::TextField(std::move(text))
      .with_width(FULL_WIDTH)
      .with_on_change(w::Callback<const std::string&>(set_meta_field(std::move(key), metadata)));
}

}  // namespace

Row meta_edit_row(std::string label, std::string text, std::string key, Signal<Metadata> metadata) {
  // The input is built first because it needs the label as its placeholder, and the next statement
  // moves the label away.
  auto input = meta_input(std::move(text), std::move(key), metadata).with_placeholder(label);
  return Row(field_label_box(std::move(label)), grow_box(w::share_widget(std::move(input))))
      .with_gap(8)
      .with_cross_align(CrossAlign::Center)
      .class_("device-meta-row");
}

// The text does not tell the type it came from: the boolean true and the string "true" both show
// as true, and typing in either input stores a string.
std::string custom_value_text(const json::Value& value) {
  if (const std::string* text = value.as_string()) return *text;
  return json::to_compact(value);
}

void remove_meta_field(const std::string& key, const Signal<Metadata>& metadata) {
  // The edit owns a copy of the key, since a posted edit can outlive the caller's reference.
  // Erasing a key that is already gone leaves the map as it is.
  edit_metadata(metadata, [key](Metadata& map) { map.erase(key); });
}

std::vector<w::WidgetPtr> custom_meta_rows(const Metadata& shown, const Signal<Metadata>& metadata,
                                           const Signal<bool>& add_field_open, i18n::Language lang) {
  std::vector<w::WidgetPtr> rows;
  for (const auto& [key, value] : shown) {
    if (is_passport_key(key)) continue;
    // The init-capture copies the key, so the handler does not depend on an entry of the shown map
    // still being there at the click.
    auto remove = w::input::Button("x").class_("text").with_on_click(
        w::Callback<>([key = key, metadata] { remove_meta_field(key, metadata); }));
    rows.push_back(w::share_widget(Row(field_label_box(key), grow_box(w::share_widget(meta_input(custom_value_text(value), key, metadata))),
                                       std::move(remove))
                                       .with_gap(8)
                                       .with_cross_align(CrossAlign::Center)
                                       .class_("device-meta-row")));
  }
  // Added after the loop, so the button is there even when no custom entry exists and the result
  // is never empty.
  rows.push_back(w::share_widget(w::input::Button(std::string(i18n::translate("btn.add_field", lang)))
                                     .class_("text")
                                     .class_("device-meta-add-btn")
                                     .with_on_click(w::Callback<>([add_field_open] { add_field_open.set_anywhere(true); }))));
  return rows;
}

}  // namespace orvel_nuv::pages::devices
