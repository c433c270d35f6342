/*
 * Connects the admin page's user and journal tabs to the API: an action sets its signals, starts a
 * task and applies the answer in a callback. Reloading users and assigning a role both raise the
 * counter behind `tab.loads` and remember the number they got, so lists are applied only while
 * that number is the newest. The callbacks hold copies of the tab, which must therefore share one
 * counter.
 */
#include "orvel_nuv/pages/admin/admin_actions.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/api/admin_calls.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::admin {

using qelt2::signal::Signal;

namespace {

std::optional<models::JournalAction> journal_chip_action(std::size_t chip) {
  const std::optional<std::string_view> code = journal_filter_action(chip);
  if (!code) return std::nullopt;
  const auto& codes = json::CodeSet<models::JournalAction>::CODES;
  // The position in CODES becomes the enum value, so the enumerators must run from zero in that
  // order, and each code of journal_filter_action must occur in CODES.
  return static_cast<models::JournalAction>(std::ranges::find(codes, *code) - codes.begin());
}

// The reloaded lists as after any assignment; a refusal shows in the error line, and an accepted
// assignment whose users came back clears what an earlier refusal left there. Lists that a
// later load has overtaken are dropped.
void role_assignment_done(const UsersTab& tab, std::uint64_t load, std::optional<api::ApiError> refusal,
                          api::UsersAndRoles lists) {
  // If this assignment got number 4 and a reload has since taken 5, the lists are dropped, but a
  // refusal is still shown below.
  const bool newest = *tab.loads == load;
  // Taken now because the next statement moves the users away.
  const bool users_fresh = newest && lists.users.has_value();
  if (newest) role_assigned(tab, std::move(lists.users), std::move(lists.roles));
  if (refusal) {
    tab.error.set_anywhere("assign_role: " + refusal->to_string());
  } else if (users_fresh) {
    tab.error.set_anywhere("");
  }
}

}  // namespace

std::optional<std::string_view> journal_filter_action(std::size_t chip) {
  static constexpr std::string_view ACTIONS[] = {"login",  "login_failed", "access_denied", "create",     "update",
                                                 "delete", "rule_start",   "rule_stop",     "role_assign"};
  // Chip 0 and numbers past the table mean no filter; 1 is `login` and 9 is `role_assign`.
  if (chip == 0 || chip > std::size(ACTIONS)) return std::nullopt;
  return ACTIONS[chip - 1];
}

void filter_journal(const api::ApiClient& api, const JournalTab& tab, std::size_t chip) {
  tab.filter.set_anywhere(chip);
  tab.loading.set_anywhere(true);
  // The callback carries the chip it was asked for, since another may have been chosen before the
  // logs arrive.
  api::load_event_logs_task(api, journal_chip_action(chip),
                            [tab, chip](api::ApiResult<std::vector<models::EventLog>> logs) {
                              apply_event_logs(tab, chip, std::move(logs));
                            });
}

void reload_users(const api::ApiClient& api, const UsersTab& tab) {
  tab.busy.set_anywhere(true);
  // The number is taken while the callback is built, before any answer can run it. An overtaken
  // answer changes nothing.
  api::load_users_task(api, [tab, load = ++*tab.loads](api::UsersAndRoles lists) {
    if (*tab.loads == load) users_loaded(tab, std::move(lists.users), std::move(lists.roles));
  });
}

void assign_role(const api::ApiClient& api, const UsersTab& tab, const Signal<bool>& menu_open, std::string user_id,
                 std::optional<std::string> role_id) {
  menu_open.set_anywhere(false);
  tab.busy.set_anywhere(true);
  api::assign_role_task(api, std::move(user_id), std::move(role_id),
                        [tab, load = ++*tab.loads](std::optional<api::ApiError> refusal, api::UsersAndRoles lists) {
                          role_assignment_done(tab, load, std::move(refusal), std::move(lists));
                        });
}

std::vector<qelt2::widgets::WidgetPtr> user_role_dropdown_items(const api::ApiClient& api, const UsersTab& tab,
                                                                const Signal<bool>& menu_open,
                                                                const std::string& user_id,
                                                                const std::vector<models::Role>& roles) {
  namespace w = qelt2::widgets;
  // Captures by reference because it is used only within this call; the click callback outlives
  // the call and so copies what it needs.
  const auto item = [&](std::string label, std::optional<std::string> role_id) {
    auto text = w::containers::Padding(0, w::basic::Text(std::move(label)))
                    .with_left(12)
                    .with_right(12)
                    .with_top(6)
                    .with_bottom(6);
    return w::share_widget(
        w::scroll::GestureDetector(w::styled(w::containers::DecoratedBox(std::move(text))).class_("dropdown-item"))
            .with_on_click(w::Callback<>([api, tab, menu_open, user_id, role_id = std::move(role_id)] {
              // Passes copies, so the same item can be clicked again.
              assign_role(api, tab, menu_open, user_id, role_id);
            })));
  };
  std::vector<w::WidgetPtr> items;
  // One more than the roles, for the leading entry that assigns no role by passing nullopt.
  items.reserve(roles.size() + 1);
  items.push_back(item("(без роли)", std::nullopt));
  for (const models::Role& role : roles) items.push_back(item(role.name, role.id));
  return items;
}

}  // namespace orvel_nuv::pages::admin
