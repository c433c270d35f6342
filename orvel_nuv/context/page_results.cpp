/*
 * Turns the outcome of a page's server task into writes to the signals the page reads, or into a
 * log line for exports. Values go through `set_anywhere`, while the two reload counters are raised
 * in place by `bump`. A failed result leaves the list it was meant for untouched, so the page
 * keeps its last good data. Nothing here looks at `UsersTab::loads`; only the journal checks that
 * its reply is still wanted.
 */
#include "orvel_nuv/context/page_results.h"

#include <memory>
#include <utility>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::context {

namespace {

// A template because the counters differ in width (32 and 64 bits). Adding to the held value makes
// two calls in a row count as two, where writing a value read earlier could lose one.
template <class T>
void bump(const Signal<T>& counter) {
  counter.update([](T& value) { ++value; });
}

}  // namespace

void selection_cleared(const Signal<std::optional<json::Uuid>>& selected) { selected.set_anywhere(std::nullopt); }

void coordinates_found(const Coordinates& at, double latitude, double longitude) {
  at.latitude.set_anywhere(latitude);
  at.longitude.set_anywhere(longitude);
}

// An empty string stands for no error, so the message of an earlier failed search goes away with
// the new position.
void address_found(const Coordinates& at, const Signal<std::string>& search_error, double latitude, double longitude) {
  coordinates_found(at, latitude, longitude);
  search_error.set_anywhere("");
}

// Writes a bare code, not a sentence, and leaves the coordinates of an earlier search in place.
void address_not_found(const Signal<std::string>& search_error) { search_error.set_anywhere("not_found"); }

void import_started(const Signal<std::optional<std::string>>& status) { status.set_anywhere("Импорт..."); }

void set_optional_text(const Signal<std::optional<std::string>>& signal, std::optional<std::string> text) {
  signal.set_anywhere(std::move(text));
}

void import_finished(const Signal<std::optional<std::string>>& status, const Signal<DeviceList>& devices,
                     const models::XlsImportResponse& reply, std::optional<std::vector<models::Device>> reloaded) {
  status.set_anywhere(api::import_summary_text(reply));
  // No value means no reload and keeps the old list; an empty vector does replace it. The new list
  // is a fresh immutable object, so a holder of the old pointer still reads an unchanged list.
  if (reloaded) devices.set_anywhere(std::make_shared<const std::vector<models::Device>>(std::move(*reloaded)));
}

void export_failed(i18n::Language lang) {
  qelt2::log::logger(READINGS_LOG_TARGET).info("{}", i18n::translate("readings.export_failed", lang));
}

// Without completion nothing is logged and no signal is touched.
void export_finished(bool completed, i18n::Language lang) {
  if (completed) qelt2::log::logger(READINGS_LOG_TARGET).info("{}", i18n::translate("readings.export_success", lang));
}

void archive_deleted(const Signal<std::uint32_t>& reload) { bump(reload); }
void override_saved(const Signal<std::uint64_t>& reload) { bump(reload); }

void archive_statuses(const Signal<std::vector<models::ArchiveStatus>>& list, std::vector<models::ArchiveStatus> statuses) {
  list.set_anywhere(std::move(statuses));
}

void protocol_logs(const Signal<std::vector<models::ProtocolLog>>& list, std::vector<models::ProtocolLog> logs) {
  list.set_anywhere(std::move(logs));
}

void role_assigned(const UsersTab& tab, api::ApiResult<models::UserListResponse> users,
                   api::ApiResult<std::vector<models::Role>> roles) {
  // Cleared before the results are looked at, so the tab is freed even when both requests failed.
  tab.busy.set_anywhere(false);
  if (users) tab.users.set_anywhere(std::move(users->users));
  if (roles) tab.roles.set_anywhere(std::move(*roles));
}

void users_loaded(const UsersTab& tab, api::ApiResult<models::UserListResponse> users,
                  api::ApiResult<std::vector<models::Role>> roles) {
  tab.busy.set_anywhere(false);
  if (users) {
    tab.users.set_anywhere(std::move(users->users));
    tab.error.set_anywhere("");
  } else {
    tab.error.set_anywhere("users: " + users.error().to_string());
  }
  // Judged apart from the users: a failed roles request gives no message, and the old roles stay.
  if (roles) tab.roles.set_anywhere(std::move(*roles));
}

void apply_event_logs(const JournalTab& tab, std::size_t chip, api::ApiResult<std::vector<models::EventLog>> logs) {
  // Must come before the first write: a late reply for chip 2 would otherwise clear the loading
  // state that belongs to chip 5.
  if (tab.filter.get_untracked() != chip) return;
  tab.loading.set_anywhere(false);
  if (logs) {
    tab.entries.set_anywhere(std::move(*logs));
    tab.error.set_anywhere("");
  } else {
    tab.error.set_anywhere("event_logs: " + logs.error().to_string());
  }
}

}  // namespace orvel_nuv::context
