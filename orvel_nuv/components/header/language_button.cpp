/*
 * Shows the current language code and moves to the next language on a click. The click handler
 * changes the signal and the settings; the button itself changes because it read the signal while
 * being built and is built again.
 */
#include "orvel_nuv/components/header/language_button.h"

#include <string>

#include "orvel_nuv/components/header/header_button.h"
#include "orvel_nuv/components/header/log_target.h"
#include "orvel_nuv/components/header/style_values.h"
#include "qelt2/core/log.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::components::header {

namespace widgets = qelt2::widgets;
using i18n::Language;

// The order is Russian, Kazakh, English and back; English falls under `default`, as would a value
// without a case of its own.
Language next_language(Language current) {
  switch (current) {
    case Language::Ru:
      return Language::Kz;
    case Language::Kz:
      return Language::En;
    default:
      return Language::Ru;
  }
}

void cycle_language(config::SharedSettings& settings, const qelt2::signal::Signal<Language>& language) {
  // Read without tracking, as this runs on a click and must not subscribe anything.
  const Language next = next_language(language.get_untracked());
  qelt2::log::logger(LOG_TARGET).info("Язык: {}", i18n::language_code(next));
  // The signal is set before the settings are updated, so the interface switches language even
  // when the save fails.
  language.set_anywhere(next);
  config::update(settings, [next](config::Settings& s) { s.set_language(next); });
}

widgets::scroll::GestureDetector language_button(std::shared_ptr<config::SharedSettings> settings,
                                                 qelt2::signal::Signal<Language> language) {
  // A tracked read, so the caller's `Reactive` rebuilds the button on a change. The code serves as
  // both visible text and accessible name.
  const std::string code(i18n::language_code(language.get()));
  auto content = widgets::containers::Row()
                     .with_gap(6)
                     .child(widgets::styled(widgets::visual::Icon("\uE894")).class_("t-secondary"))
                     .child(widgets::styled(widgets::basic::Text(code)).class_("t-secondary").style("font-size", px(12)));
  return header_button("lang-btn", code, widgets::share_widget(std::move(content)))
      .with_on_click(widgets::Callback<>([settings, language] { cycle_language(*settings, language); }));
}

}  // namespace orvel_nuv::components::header
