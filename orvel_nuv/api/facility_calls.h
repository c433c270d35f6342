#pragma once

#include <vector>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/facility.h"

namespace orvel_nuv::api {

ApiResult<std::vector<models::Facility>> get_facilities(const ApiClient& client);
ApiResult<models::Facility> create_facility(const ApiClient& client, const models::Facility& facility);

// Sends a facility the dialog has already added to the list: the record the server stored
// reaches `on_created`, a refusal `on_refused`, both on the UI thread.
void create_facility_task(ApiClient client, models::Facility facility,
                          qelt2::MoveOnlyFunction<void(models::Facility)> on_created, RefusalHandler on_refused);

}  // namespace orvel_nuv::api
