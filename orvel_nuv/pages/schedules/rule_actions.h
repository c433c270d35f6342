#pragma once

// Saving and deleting the rule of the rule dialog: the list changes at once, the dialog closes
// and the server is told; a refusal takes the change back and tells the user.

#include <optional>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/schedules/rule_form.h"

namespace orvel_nuv::pages::schedules {

// A form the dialog refuses (see `form_refusal`) stays open with the reason shown.
void save_rule(const RuleForm& form, const std::optional<json::Uuid>& editing, const context::AppCtx& app,
               const api::ApiClient& api);

void delete_rule(const RuleForm& form, const json::Uuid& id, const context::AppCtx& app, const api::ApiClient& api);

}  // namespace orvel_nuv::pages::schedules
