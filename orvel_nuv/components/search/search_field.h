#pragma once

// The header's one search field for the whole application: it shows the search text and
// rebuilds whenever that text or the language changes.

#include <memory>
#include <string>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/i18n/language.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::components::search {

// Made once by the header; its rebuilds share one change handler (see `set_search_text`).
qelt2::widgets::containers::Reactive search_field(
    std::shared_ptr<config::SharedSettings> settings, qelt2::signal::Signal<i18n::Language> language,
    qelt2::signal::Signal<std::string> search_query,
    qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());

}  // namespace orvel_nuv::components::search
