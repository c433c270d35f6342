/*
 * Declares one accessor per group of endpoints, each giving a read-only view of a table of Route
 * entries. A span owns nothing, so the table behind it must outlive each use of the view.
 */
#pragma once

#include <span>

#include "tests/fake_server/router.h"

// The route table of each resource group.
namespace tests::fake_server::handlers {

std::span<const Route> auth_routes();
std::span<const Route> device_routes();
std::span<const Route> polling_routes();
std::span<const Route> facility_routes();
std::span<const Route> reading_routes();
std::span<const Route> archive_routes();
std::span<const Route> schedule_routes();
std::span<const Route> scheduler_routes();
std::span<const Route> server_config_routes();
std::span<const Route> admin_routes();
std::span<const Route> geocoding_routes();
std::span<const Route> tile_routes();

}  // namespace tests::fake_server::handlers
