/*
 * Lists and creates facilities over the HTTP client, logging each request before it is sent. The
 * task form runs the blocking creation on a worker and posts the outcome back through callbacks.
 */
#include "orvel_nuv/api/facility_calls.h"

#include "qelt2/core/log.h"

namespace orvel_nuv::api {

namespace {

constexpr std::string_view ADD_DIALOG_LOG = "orvel_nuv::pages::facilities::add_dialog";

}  // namespace

ApiResult<std::vector<models::Facility>> get_facilities(const ApiClient& client) {
  qelt2::log::logger(CLIENT_LOG_TARGET).info("API GET /api/facilities");
  return client.fetch<std::vector<models::Facility>>({"GET", "/api/facilities"});
}

ApiResult<models::Facility> create_facility(const ApiClient& client, const models::Facility& facility) {
  qelt2::log::logger(CLIENT_LOG_TARGET).info("API POST /api/facilities name={}", facility.name);
  // Only status 201 is accepted; a 200 comes back as an error even with a readable body.
  return client.fetch<models::Facility>({"POST", "/api/facilities", facility.serialize(), Accept::Created});
}

void create_facility_task(ApiClient client, models::Facility facility,
                          qelt2::MoveOnlyFunction<void(models::Facility)> on_created, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, facility = std::move(facility), on_created = std::move(on_created),
                                        on_refused = std::move(on_refused)]() mutable {
    ApiResult<models::Facility> stored = create_facility(client, facility);
    // Must come before the next step, which moves the record out of `stored`. `on_created` may be
    // empty, and then the success is only logged.
    report_change(stored, ADD_DIALOG_LOG, "Объект создан на сервере", "Ошибка создания объекта", on_refused);
    if (stored && on_created) post_value(std::move(*stored), std::move(on_created));
  });
}

}  // namespace orvel_nuv::api
