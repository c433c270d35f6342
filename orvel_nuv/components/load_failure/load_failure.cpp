/*
 * Lays out a failed load as one row, the message followed by a button that runs the caller's retry
 * callback.
 */
#include "orvel_nuv/components/load_failure/load_failure.h"

#include "orvel_nuv/i18n/translate.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::components::load_failure {

namespace w = qelt2::widgets;

// The message is shown as given, so the caller translates it. `lang` is used once, for the
// button's label, so a language change needs a new row.
w::containers::Row load_failure(std::string message, i18n::Language lang, w::Callback<> retry) {
  return w::containers::Row(w::styled(w::basic::Text(std::move(message))).class_("t-error"),
                            w::input::Button(std::string(i18n::translate("btn.retry", lang)))
                                .with_icon("\uE5D5")
                                .with_on_click(std::move(retry)))
      .with_gap(12)
      .with_cross_align(w::containers::CrossAlign::Center);
}

}  // namespace orvel_nuv::components::load_failure
