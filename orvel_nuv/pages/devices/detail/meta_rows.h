#pragma once

// The edit-mode rows of the device passport: one per listed key, and the custom fields.

#include <string>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/devices/detail/detail_fields.h"
#include "orvel_nuv/pages/devices/detail/meta_field.h"

namespace orvel_nuv::pages::devices {

qelt2::widgets::containers::Row meta_edit_row(std::string label, std::string text, std::string key, qelt2::signal::Signal<Metadata> metadata);

// A custom value as its input shows it: a string as it is, anything else as compact JSON.
std::string custom_value_text(const json::Value& value);
void remove_meta_field(const std::string& key, const qelt2::signal::Signal<Metadata>& metadata);

// One row with a remove button per entry that no group lists, in key order; then the button
// that opens the add-field window.
std::vector<qelt2::widgets::WidgetPtr> custom_meta_rows(const Metadata& shown, const qelt2::signal::Signal<Metadata>& metadata,
                                           const qelt2::signal::Signal<bool>& add_field_open, i18n::Language lang);

}  // namespace orvel_nuv::pages::devices
