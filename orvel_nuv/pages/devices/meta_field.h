#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "orvel_nuv/json/value.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

using Metadata = std::map<std::string, json::Value>;

// The change callback of an input bound to one metadata key of a working copy: a text is stored
// as a JSON string, the empty text removes the key. Called off the UI thread, the edit is posted.
std::function<void(std::string_view)> set_meta_field(std::string key, qelt2::signal::Signal<Metadata> metadata);

}  // namespace orvel_nuv::pages::devices
