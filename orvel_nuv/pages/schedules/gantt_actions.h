#pragma once

// What a bar of the Gantt charts does when it is clicked.

#include <optional>

#include "orvel_nuv/json/uuid.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::schedules {

// Opens the rule dialog on the rule fixed here.
inline auto open_gantt_rule(qelt2::signal::Signal<std::optional<json::Uuid>> edited_rule_id,
                            qelt2::signal::Signal<bool> show_rule_dialog, json::Uuid rule) {
  return [edited_rule_id, show_rule_dialog, rule] {
    edited_rule_id.set_anywhere(rule);
    show_rule_dialog.set_anywhere(true);
  };
}

}  // namespace orvel_nuv::pages::schedules
