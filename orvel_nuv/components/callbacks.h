#pragma once

// The small handlers that pages attach to their widgets. Each captures the handles it works on
// and may be called any number of times; every signal write works from any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/page_results.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/role.h"
#include "qelt2/core/guarded.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::components::callbacks {

template <class T>
using Signal = qelt2::signal::Signal<T>;

inline auto set_flag_true(Signal<bool> flag) {
  return [flag] { flag.set_anywhere(true); };
}

inline auto set_flag_false(Signal<bool> flag) {
  return [flag] { flag.set_anywhere(false); };
}

inline auto set_flag_to(Signal<bool> flag) {
  return [flag](bool value) { flag.set_anywhere(value); };
}

// Always notifies, so two quick calls open and close again.
inline auto toggle_flag(Signal<bool> flag) {
  return [flag] { flag.set_always_anywhere(!flag.get_untracked()); };
}

inline auto set_text(Signal<std::string> text) {
  return [text](std::string_view value) { text.set_anywhere(std::string(value)); };
}

inline auto set_index(Signal<std::size_t> index) {
  return [index](std::size_t value) { index.set_anywhere(value); };
}

// The index is the one fixed here, for a tab chip of its own.
inline auto set_tab_index(Signal<std::size_t> index, std::size_t tab) {
  return [index, tab] { index.set_anywhere(tab); };
}

template <class T>
auto set_picked_value(Signal<T> signal) {
  return [signal](T value) { signal.set_anywhere(std::move(value)); };
}

// Opens the rule dialog on the rule fixed here.
inline auto open_gantt_rule(Signal<std::optional<json::Uuid>> edited_rule_id, Signal<bool> show_rule_dialog,
                            json::Uuid rule) {
  return [edited_rule_id, show_rule_dialog, rule] {
    edited_rule_id.set_anywhere(rule);
    show_rule_dialog.set_anywhere(true);
  };
}

// A decimal index with at most one leading '+'; anything else is none.
std::optional<std::size_t> parse_index(std::string_view text);

// Seconds with at most one leading '+'; an empty text, a sign alone, another character or an
// overflow is 0.
std::uint64_t parse_interval_secs(std::string_view text);

// Stores the chosen interval in `interval` and in the saved configuration.
void set_refresh_interval(const context::AppCtx& app, const Signal<std::uint64_t>& interval, std::string_view choice);

// Shows the device's traffic on the devices page.
void open_device_from_traffic(const context::AppCtx& app, const json::Uuid& device);

// The audit journal's filter chips in order: the action each one asks for; none for "Все" (0)
// and for an index past the last chip.
std::optional<std::string_view> journal_filter_action(std::size_t chip);

// Selects the chip and loads the journal of its action.
void filter_journal(const api::ApiClient& api, const context::JournalTab& tab, std::size_t chip);

// Loads the users and the roles again.
void reload_users(const api::ApiClient& api, const context::UsersTab& tab);

// Closes the row's role menu and gives the user the role (none takes it away); the tab is busy
// until the reloaded lists arrive, and a refusal shows in its error line.
void assign_role(const api::ApiClient& api, const context::UsersTab& tab, const Signal<bool>& menu_open,
                 std::string user_id, std::optional<std::string> role_id);

// The items of a user row's role menu: "(без роли)", then one per role in the list's order; a
// click assigns the item's role.
std::vector<qelt2::widgets::WidgetPtr> user_role_dropdown_items(const api::ApiClient& api, const context::UsersTab& tab,
                                                                const Signal<bool>& menu_open,
                                                                const std::string& user_id,
                                                                const std::vector<models::Role>& roles);

// The dashboard's event lists, newest first: a later timestamp comes first; a stable sort
// keeps readings of one instant in their order.
bool newest_reading_first(const models::Reading& a, const models::Reading& b);

// What the device deletion's confirmation works on, shared by its two buttons under one lock.
struct DeleteDeviceCell {
  api::ApiClient api;
  std::optional<json::Uuid> pending;
  Signal<context::DeviceList> devices;
  Signal<std::optional<json::Uuid>> selected;
  // Told when the server refuses; the device is then put back into the list.
  std::optional<context::NoticeSignal> notice{};
};
using SharedDeleteDevice = std::shared_ptr<qelt2::Guarded<DeleteDeviceCell>>;

// Closes the dialog; the pending device stays recorded.
void cancel_delete_device(const Signal<bool>& open, const SharedDeleteDevice& cell);
// Closes the dialog, drops the pending device from the list at once, clears the selection on
// the UI thread and asks the server to delete it. A refusal puts the device back where it was.
void confirm_delete_device(const Signal<bool>& open, const SharedDeleteDevice& cell);

// What the archive deletion's confirmation works on.
struct DeleteArchiveCell {
  api::ApiClient api;
  std::optional<api::ArchiveDeletion> pending;
  // Bumped once the server has deleted, so the calendar reloads.
  Signal<std::uint32_t> reload;
  // Told when the server refuses or cannot be reached.
  std::optional<context::NoticeSignal> notice{};
};
using SharedDeleteArchive = std::shared_ptr<qelt2::Guarded<DeleteArchiveCell>>;

// Closes the dialog and forgets the pending deletion.
void cancel_delete_archive(const Signal<bool>& open, const SharedDeleteArchive& cell);
// Closes the dialog; a pending deletion is taken and sent to the server. A failure is shown in
// the cell's notice.
void confirm_delete_archive(const Signal<bool>& open, const SharedDeleteArchive& cell);

}  // namespace orvel_nuv::components::callbacks
