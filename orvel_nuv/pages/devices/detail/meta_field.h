#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "orvel_nuv/json/value.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

using Metadata = std::map<std::string, json::Value>;

// Runs the edit on the stored map and stores the result, at once on the UI thread, else posted
// there: the map can only be read where the signal lives.
void edit_metadata(qelt2::signal::Signal<Metadata> metadata, std::function<void(Metadata&)> edit);

// The change callback of an input bound to one metadata key of a working copy: a text is stored
// as a JSON string, the empty text removes the key. Called off the UI thread, the edit is posted.
std::function<void(std::string_view)> set_meta_field(std::string key, qelt2::signal::Signal<Metadata> metadata);

}  // namespace orvel_nuv::pages::devices
