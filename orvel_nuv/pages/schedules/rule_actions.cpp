/*
 * Applies a save or a delete to the application's rule list first, then closes the dialog and
 * starts the request. Each keeps what it needs to undo its own change, and the refusal handler
 * uses that when the server says no.
 */
#include "orvel_nuv/pages/schedules/rule_actions.h"

#include <algorithm>

#include "orvel_nuv/api/schedule_calls.h"
#include "orvel_nuv/context/refusal_notice.h"
#include "orvel_nuv/pages/schedules/rule_list.h"

namespace orvel_nuv::pages::schedules {

namespace {

// Before the list is loaded this returns a static empty vector, so the reference is valid either
// way. Otherwise it points into the argument and must not outlive it.
const std::vector<models::Device>& listed_devices(const context::DeviceList& devices) {
  static const std::vector<models::Device> none;
  return devices ? *devices : none;
}

// Closed, and filled again from the list on the next run.
void close_dialog(const RuleForm& form) {
  form.loaded_rule_id.set(std::nullopt);
  form.open.set(false);
}

}  // namespace

void save_rule(const RuleForm& form, const std::optional<json::Uuid>& editing, const context::AppCtx& app,
               const api::ApiClient& api) {
  // Checked before anything changes. The reason is a translation key, which the dialog turns into
  // text.
  if (const auto reason = form_refusal(form)) {
    form.refusal.set(std::string(*reason));
    return;
  }
  form.refusal.set("");
  models::PollSchedule rule = rule_from_form(form, editing, listed_devices(app.devices.get_untracked()));
  // An edit keeps the rule's creation time.
  const auto rules = app.schedules.get_untracked();
  // A new rule is not found here and keeps the creation time it was built with.
  const auto listed = std::ranges::find(rules, rule.id, &models::PollSchedule::id);
  if (listed != rules.end()) rule.created_at = listed->created_at;
  const auto previous = put_rule(app.schedules, rule);
  close_dialog(form);
  // The undo captures values and the list signal, because it runs after this function has
  // returned.
  api::save_schedule_task(api, rule, !editing, context::refusal_notice(app.notice, "schedules.save_refused", [list = app.schedules, rule, previous] {
                            take_back_put(list, rule, previous);
                          }));
}

void delete_rule(const RuleForm& form, const json::Uuid& id, const context::AppCtx& app, const api::ApiClient& api) {
  const auto removed = remove_rule(app.schedules, id);
  close_dialog(form);
  api::delete_schedule_task(api, id, context::refusal_notice(app.notice, "schedules.delete_refused", [list = app.schedules, removed] {
                              // Nothing to put back if the id was not in the list; the request is
                              // sent regardless.
                              if (removed) take_back_remove(list, *removed);
                            }));
}

}  // namespace orvel_nuv::pages::schedules
