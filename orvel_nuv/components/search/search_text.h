#pragma once

// The change handler of the header's search field.

#include <chrono>
#include <memory>
#include <string>

#include "orvel_nuv/config/shared_settings.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/callback.h"

namespace orvel_nuv::components::search {

// A file write costs about 10 ms, so typing writes once it pauses this long.
inline constexpr std::chrono::milliseconds SEARCH_SAVE_DELAY{300};

// Sets `query` to the text and keeps it as the stored search of `settings` at once; the file is
// written on the UI thread SEARCH_SAVE_DELAY after the last change. The clock must outlive the
// handler and its last wait.
qelt2::widgets::Callback<const std::string&> set_search_text(
    std::shared_ptr<config::SharedSettings> settings, qelt2::signal::Signal<std::string> query,
    qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());

}  // namespace orvel_nuv::components::search
