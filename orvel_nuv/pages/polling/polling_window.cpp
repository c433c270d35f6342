/*
 * Wraps the polling panel of one device in a floating window tied to the poll state's `open`
 * signal; the body follows the state, while the window around it is built once per call.
 */
#include "orvel_nuv/pages/polling/polling_window.h"

#include <fmt/format.h>

#include <utility>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/polling/polling_panel.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::pages::polling {

using qelt2::signal::Signal;

namespace w = qelt2::widgets;

w::Styled<w::overlay::FloatingWindow> polling_view(PollingWindowInputs in) {
  const SharedPollState state = std::move(in.state);
  // The language is read untracked, so a later change leaves this title as it is until the view is
  // built again.
  std::string title =
      fmt::format("{} — {}", i18n::translate("poll.title", state->language.get_untracked()), in.device_name);
  // Closing sets this signal to false and does nothing else here, so a running poll goes on.
  const Signal<bool> open = state->open;
  auto body = w::containers::Reactive::of(
      [state, target = std::move(in.target)] { return polling_panel(state, target); });
  auto window = w::overlay::FloatingWindow(std::move(title), open, Signal<qelt2::Point>(qelt2::Point{100, 100}),
                                           {990, 920})
                    .with_icon("\uE863")
                    .with_closable(true)
                    .with_resizable(true)
                    .with_center_on_open(true)
                    .with_on_close(w::Callback<>([open] { open.set(false); }))
                    .child(std::move(body));
  return w::styled(std::move(window)).class_("poll-window");
}

}  // namespace orvel_nuv::pages::polling
