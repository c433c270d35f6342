#include "orvel_nuv/components/callbacks.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "orvel_nuv/api/admin_calls.h"
#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/refusal_text.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/context/page_results.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::components::callbacks {

namespace {

// The digits after at most one leading '+'; none when anything else is there or it overflows.
std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<models::JournalAction> journal_chip_action(std::size_t chip) {
  const std::optional<std::string_view> code = journal_filter_action(chip);
  if (!code) return std::nullopt;
  const auto& codes = json::CodeSet<models::JournalAction>::CODES;
  return static_cast<models::JournalAction>(std::ranges::find(codes, *code) - codes.begin());
}

// The reloaded lists as after any assignment; a refusal shows in the error line, and an accepted
// assignment whose users came back clears what an earlier refusal left there. Lists that a
// later load has overtaken are dropped.
void role_assignment_done(const context::UsersTab& tab, std::uint64_t load, std::optional<api::ApiError> refusal,
                          api::UsersAndRoles lists) {
  const bool newest = *tab.loads == load;
  const bool users_fresh = newest && lists.users.has_value();
  if (newest) context::role_assigned(tab, std::move(lists.users), std::move(lists.roles));
  if (refusal) {
    tab.error.set_anywhere("assign_role: " + refusal->to_string());
  } else if (users_fresh) {
    tab.error.set_anywhere("");
  }
}

}  // namespace

std::optional<std::size_t> parse_index(std::string_view text) {
  const std::optional<std::uint64_t> value = parse_unsigned(text);
  if (!value || *value > std::numeric_limits<std::size_t>::max()) return std::nullopt;
  return static_cast<std::size_t>(*value);
}

std::uint64_t parse_interval_secs(std::string_view text) { return parse_unsigned(text).value_or(0); }

void set_refresh_interval(const context::AppCtx& app, const Signal<std::uint64_t>& interval, std::string_view choice) {
  const std::uint64_t secs = parse_interval_secs(choice);
  interval.set_anywhere(secs);
  config::update(*app.settings, [secs](config::Settings& settings) { settings.set_refresh_interval(secs); });
}

void open_device_from_traffic(const context::AppCtx& app, const json::Uuid& device) {
  // Navigating clears the selection, so the device is chosen after it.
  context::navigate(app, "devices", 2);
  app.selected_device.set_anywhere(device);
}

std::optional<std::string_view> journal_filter_action(std::size_t chip) {
  static constexpr std::string_view ACTIONS[] = {"login",  "login_failed", "access_denied", "create",     "update",
                                                 "delete", "rule_start",   "rule_stop",     "role_assign"};
  if (chip == 0 || chip > std::size(ACTIONS)) return std::nullopt;
  return ACTIONS[chip - 1];
}

void filter_journal(const api::ApiClient& api, const context::JournalTab& tab, std::size_t chip) {
  tab.filter.set_anywhere(chip);
  tab.loading.set_anywhere(true);
  api::load_event_logs_task(api, journal_chip_action(chip),
                            [tab, chip](api::ApiResult<std::vector<models::EventLog>> logs) {
                              context::apply_event_logs(tab, chip, std::move(logs));
                            });
}

void reload_users(const api::ApiClient& api, const context::UsersTab& tab) {
  tab.busy.set_anywhere(true);
  api::load_users_task(api, [tab, load = ++*tab.loads](api::UsersAndRoles lists) {
    if (*tab.loads == load) context::users_loaded(tab, std::move(lists.users), std::move(lists.roles));
  });
}

void assign_role(const api::ApiClient& api, const context::UsersTab& tab, const Signal<bool>& menu_open,
                 std::string user_id, std::optional<std::string> role_id) {
  menu_open.set_anywhere(false);
  tab.busy.set_anywhere(true);
  api::assign_role_task(api, std::move(user_id), std::move(role_id),
                        [tab, load = ++*tab.loads](std::optional<api::ApiError> refusal, api::UsersAndRoles lists) {
                          role_assignment_done(tab, load, std::move(refusal), std::move(lists));
                        });
}

std::vector<qelt2::widgets::WidgetPtr> user_role_dropdown_items(const api::ApiClient& api, const context::UsersTab& tab,
                                                                const Signal<bool>& menu_open,
                                                                const std::string& user_id,
                                                                const std::vector<models::Role>& roles) {
  namespace w = qelt2::widgets;
  const auto item = [&](std::string label, std::optional<std::string> role_id) {
    auto text = w::containers::Padding(0, w::basic::Text(std::move(label))).with_left(12).with_right(12).with_top(6).with_bottom(6);
    return w::share_widget(
        w::scroll::GestureDetector(w::styled(w::containers::DecoratedBox(std::move(text))).class_("dropdown-item"))
            .with_on_click(w::Callback<>([api, tab, menu_open, user_id, role_id = std::move(role_id)] {
              assign_role(api, tab, menu_open, user_id, role_id);
            })));
  };
  std::vector<w::WidgetPtr> items;
  items.reserve(roles.size() + 1);
  items.push_back(item("(без роли)", std::nullopt));
  for (const models::Role& role : roles) items.push_back(item(role.name, role.id));
  return items;
}

bool newest_reading_first(const models::Reading& a, const models::Reading& b) { return a.timestamp > b.timestamp; }

void cancel_delete_device(const Signal<bool>& open, const SharedDeleteDevice& cell) {
  open.set_anywhere(false);
  (void)cell->lock();
}

namespace {

// Puts the device of `before` back at its place among the devices still listed before it.
void restore_refused_delete(const Signal<context::DeviceList>& devices, const context::DeviceList& before,
                            const json::Uuid& id) {
  const context::DeviceList now = devices.get_untracked();
  if (!before || (now && std::ranges::find(*now, id, &models::Device::id) != now->end())) return;
  const auto removed = std::ranges::find(*before, id, &models::Device::id);
  if (removed == before->end()) return;
  auto restored = std::make_shared<std::vector<models::Device>>(now ? *now : std::vector<models::Device>{});
  std::size_t at = 0;
  for (auto it = before->begin(); it != removed; ++it)
    if (std::ranges::find(*restored, it->id, &models::Device::id) != restored->end()) ++at;
  restored->insert(restored->begin() + static_cast<std::ptrdiff_t>(std::min(at, restored->size())), *removed);
  devices.set(std::move(restored));
}

}  // namespace

void confirm_delete_device(const Signal<bool>& open, const SharedDeleteDevice& cell) {
  open.set_anywhere(false);
  auto locked = cell->lock();
  if (!locked->pending) return;
  const json::Uuid id = *locked->pending;
  const context::DeviceList before = locked->devices.get_untracked();
  auto kept = std::make_shared<std::vector<models::Device>>();
  if (before) std::ranges::copy_if(*before, std::back_inserter(*kept), [&id](const models::Device& d) { return d.id != id; });
  locked->devices.set_anywhere(std::move(kept));
  qelt2::async_runtime::run_on_ui_thread([selected = locked->selected] { context::selection_cleared(selected); });
  api::delete_device_task(locked->api, id,
                          [before, devices = locked->devices, notice = locked->notice, id](const api::ApiError& error) {
                            restore_refused_delete(devices, before, id);
                            if (notice) context::show_notice(*notice, context::NoticeKind::Error, "device.delete_failed", api::refusal_text(error));
                          });
}

void cancel_delete_archive(const Signal<bool>& open, const SharedDeleteArchive& cell) {
  open.set_anywhere(false);
  cell->lock()->pending.reset();
}

void confirm_delete_archive(const Signal<bool>& open, const SharedDeleteArchive& cell) {
  open.set_anywhere(false);
  auto locked = cell->lock();
  std::optional<api::ArchiveDeletion> deletion = std::exchange(locked->pending, std::nullopt);
  if (!deletion) return;
  api::RefusalHandler on_failed;
  if (locked->notice)
    on_failed = [notice = *locked->notice](const api::ApiError& error) {
      context::show_notice(notice, context::NoticeKind::Error, "archive.delete_failed", api::refusal_text(error));
    };
  api::delete_archive_task(locked->api, std::move(*deletion),
                           [reload = locked->reload] { context::archive_deleted(reload); }, std::move(on_failed));
}

}  // namespace orvel_nuv::components::callbacks
