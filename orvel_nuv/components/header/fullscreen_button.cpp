/*
 * Flips the window between full screen and windowed, and copies the window's state into the
 * configuration. A click only toggles the window; the change comes back through the `fullscreen`
 * signal, which swaps the glyph and reruns the storing effect.
 */
#include "orvel_nuv/components/header/fullscreen_button.h"

#include <string>

#include "orvel_nuv/components/header/header_button.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/app/current_window.h"
#include "qelt2/signal/effect.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::components::header {

namespace widgets = qelt2::widgets;

void toggle_fullscreen_setting() { qelt2::app::toggle_fullscreen(); }

widgets::scroll::GestureDetector fullscreen_button(qelt2::signal::Signal<bool> fullscreen, i18n::Language lang) {
  const std::string glyph(fullscreen.get() ? LEAVE_FULLSCREEN_GLYPH : ENTER_FULLSCREEN_GLYPH);
  auto icon = widgets::styled(widgets::visual::Icon(glyph)).class_("t-secondary");
  return header_button("fullscreen-btn", std::string(i18n::translate("header.fullscreen", lang)), widgets::share_widget(std::move(icon)))
      .with_on_click(widgets::Callback<>([] { toggle_fullscreen_setting(); }));
}

void keep_fullscreen_stored(std::shared_ptr<config::SharedSettings> settings, qelt2::signal::Signal<bool> fullscreen) {
  qelt2::signal::create_effect([settings = std::move(settings), fullscreen] {
    const bool on = fullscreen.get();
    const bool stored = settings->with_lock([](const config::Settings& s) { return s.fullscreen; });
    // Written only on a difference, so a first run with equal values saves nothing. The
    // comparison's lock is released before `update` is called.
    if (stored != on) config::update(*settings, [on](config::Settings& s) { s.set_fullscreen(on); });
  });
}

}  // namespace orvel_nuv::components::header
