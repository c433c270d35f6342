#pragma once

// The results of the pages' server tasks as they are applied on the UI thread: each takes the
// result and the signals it feeds, writes them in order and ends. The tasks post them with
// `run_on_ui_thread`; a call on another thread posts each write again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/models/event_log.h"
#include "orvel_nuv/models/protocol_log.h"
#include "orvel_nuv/models/role.h"
#include "orvel_nuv/models/users.h"
#include "orvel_nuv/models/xls_import.h"

namespace orvel_nuv::context {

inline constexpr std::string_view READINGS_LOG_TARGET = "orvel_nuv::pages::readings::readings_view";

// The signals of a coordinate pair, both optional until something is found.
struct Coordinates {
  Signal<std::optional<double>> latitude;
  Signal<std::optional<double>> longitude;
};

// The users tab's lists and state.
struct UsersTab {
  Signal<bool> busy;
  Signal<std::vector<models::UserSummary>> users;
  Signal<std::vector<models::Role>> roles;
  Signal<std::string> error;
  // Counts the loads of the lists started; only the newest one's lists are shown. Touched on
  // the UI thread only.
  std::shared_ptr<std::uint64_t> loads = std::make_shared<std::uint64_t>(0);
};

// The audit journal tab's chosen chip and what it shows.
struct JournalTab {
  Signal<std::size_t> filter;
  Signal<bool> loading;
  Signal<std::vector<models::EventLog>> entries;
  Signal<std::string> error;
};

void selection_cleared(const Signal<std::optional<json::Uuid>>& selected);

void coordinates_found(const Coordinates& at, double latitude, double longitude);
void address_found(const Coordinates& at, const Signal<std::string>& search_error, double latitude, double longitude);
void address_not_found(const Signal<std::string>& search_error);

void import_started(const Signal<std::optional<std::string>>& status);
void set_optional_text(const Signal<std::optional<std::string>>& signal, std::optional<std::string> text);
// The counts, then the reloaded list when one came.
void import_finished(const Signal<std::optional<std::string>>& status, const Signal<DeviceList>& devices,
                     const models::XlsImportResponse& reply, std::optional<std::vector<models::Device>> reloaded);

void export_failed(i18n::Language lang);
void export_finished(bool completed, i18n::Language lang);

// Each call notifies, so every deletion or save reloads once.
void archive_deleted(const Signal<std::uint32_t>& reload);
void override_saved(const Signal<std::uint64_t>& reload);

void archive_statuses(const Signal<std::vector<models::ArchiveStatus>>& list, std::vector<models::ArchiveStatus> statuses);
void protocol_logs(const Signal<std::vector<models::ProtocolLog>>& list, std::vector<models::ProtocolLog> logs);

// Busy cleared; the lists that reloaded replace the old ones, failures are dropped.
void role_assigned(const UsersTab& tab, api::ApiResult<models::UserListResponse> users,
                   api::ApiResult<std::vector<models::Role>> roles);
// Busy cleared; a users failure shows as "users: <error>" and keeps the list as it was.
void users_loaded(const UsersTab& tab, api::ApiResult<models::UserListResponse> users,
                  api::ApiResult<std::vector<models::Role>> roles);
// The reply to the load of chip `chip`: loading cleared; the entries replace the old ones and
// empty the error, or a failure shows as "event_logs: <error>" above the entries that were
// there. Once another chip is chosen the reply is dropped, as that chip's load is under way.
void apply_event_logs(const JournalTab& tab, std::size_t chip, api::ApiResult<std::vector<models::EventLog>> logs);

}  // namespace orvel_nuv::context
