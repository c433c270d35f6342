#pragma once

// The body of the add-field window and its add action.

#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/devices/detail/detail_fields.h"
#include "orvel_nuv/pages/devices/detail/meta_field.h"

namespace orvel_nuv::pages::devices {

struct MetaFieldInputs {
  qelt2::signal::Signal<std::string> key;
  qelt2::signal::Signal<std::string> value;
  qelt2::signal::Signal<bool> open;
  qelt2::signal::Signal<Metadata> metadata;
};

qelt2::widgets::containers::Column meta_field_dialog(i18n::Language lang, const MetaFieldInputs& inputs);

// Stores the typed value as a string under the typed key, clears both and closes; an empty key
// does nothing.
void add_meta_entry(const MetaFieldInputs& inputs);

}  // namespace orvel_nuv::pages::devices
