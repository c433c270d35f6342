#pragma once

// A load that failed: its message in the error colour beside a "retry" button.

#include <string>

#include "orvel_nuv/i18n/language.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::components::load_failure {

qelt2::widgets::containers::Row load_failure(std::string message, i18n::Language lang, qelt2::widgets::Callback<> retry);

}  // namespace orvel_nuv::components::load_failure
