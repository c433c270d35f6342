#pragma once

// A window's content built only while the window is open: a closed window's content is never
// seen, and one built from the whole device list would be rebuilt unseen at every change of
// that list. What the user typed lives in signals outside the content, so it shows again on
// the next opening.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::components::overlay {

template <class Build>
qelt2::widgets::containers::Reactive while_open(qelt2::signal::Signal<bool> open, Build build) {
  return qelt2::widgets::containers::Reactive::of([open = std::move(open), build = std::move(build)] {
    std::vector<std::unique_ptr<qelt2::widget::Widget>> content;
    if (open.get()) content.push_back(std::make_unique<std::invoke_result_t<const Build&>>(build()));
    return content;
  });
}

}  // namespace orvel_nuv::components::overlay
