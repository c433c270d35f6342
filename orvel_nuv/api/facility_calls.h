#pragma once

#include <vector>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/facility.h"

namespace orvel_nuv::api {

ApiResult<std::vector<models::Facility>> get_facilities(const ApiClient& client);
ApiResult<models::Facility> create_facility(const ApiClient& client, const models::Facility& facility);

// Sends a facility the dialog has already added to the list; a refusal reaches `on_refused`.
void create_facility_task(ApiClient client, models::Facility facility, RefusalHandler on_refused);

}  // namespace orvel_nuv::api
