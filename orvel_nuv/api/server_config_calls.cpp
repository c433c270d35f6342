/*
 * Wraps the server's status, configuration, driver and archive endpoints in blocking calls, and
 * those in tasks that run them in the background and post the outcome to a handler. The plain
 * calls return an ApiResult and can be used on their own. Each task takes the client by value and
 * captures it, so the work does not depend on the caller's object. Saves and the rebuild reduce
 * their result to one text; the loads hand on values and differ in how they treat a failure, which
 * is logged, ignored or passed on as an empty optional.
 */
#include "orvel_nuv/api/server_config_calls.h"

#include <fmt/format.h>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/facility_calls.h"
#include "orvel_nuv/json/document.h"
#include "orvel_nuv/json/value.h"
#include "qelt2/net/url.h"
#include "qelt2/core/saturating.h"

namespace orvel_nuv::api {

namespace {

// The test captures the log under this same text, so the two change together.
constexpr std::string_view SERVER_TAB_LOG = "orvel_nuv::pages::settings::server";

// Reads the count leniently: {"rebuilt":12} gives 12, while a reply that is no object, lacks the
// key, or holds a text, a negative or a fractional number gives 0.
std::uint64_t rebuilt_count(const json::Value& reply) {
  const auto* object = reply.as_object();
  if (!object) return 0;
  for (const auto& [key, value] : *object) {
    if (key != "rebuilt") continue;
    const auto* number = value.as_number();
    // `u` is read only once the kind is known to be Unsigned; a value that is no number at all
    // gives a null pointer and ends in the same 0.
    return number && number->kind == json::NumberKind::Unsigned ? number->u : 0;
  }
  return 0;
}

// Tests the result for success and never reads its value, so it serves ApiResult<void> as well.
template <typename T>
std::string status_text(const ApiResult<T>& result, std::string success) {
  return result ? std::move(success) : result.error().to_string();
}

// Runs `work` (which gives the status text) as blocking work and posts the text.
template <typename Work>
void post_status(Work work, StatusTextHandler on_status) {
  spawn_and_post(std::move(work), std::move(on_status));
}

}  // namespace

ApiResult<models::ServerStatus> get_server_status(const ApiClient& client) {
  return client.fetch<models::ServerStatus>({.method = "GET", .path = "/api/status", .authorised = false});
}

ApiResult<models::PollConfig> get_server_config(const ApiClient& client) {
  return client.fetch<models::PollConfig>({"GET", "/api/server/config"});
}

// The reply must carry a configuration: a 204 with an empty body comes back as an error, even
// though its status is in the success range.
ApiResult<models::PollConfig> update_server_config(const ApiClient& client, const models::PollConfig& config) {
  return client.fetch<models::PollConfig>({"PUT", "/api/server/config", json::to_compact(config)});
}

ApiResult<std::vector<models::DriverInfo>> get_drivers(const ApiClient& client) {
  return client.fetch<std::vector<models::DriverInfo>>({"GET", "/api/server/drivers"});
}

ApiResult<void> set_driver_enabled(const ApiClient& client, std::string_view device_type, bool enabled) {
  // The path is given as segments, so a slash inside `device_type` is escaped instead of starting
  // a new segment. In the body, doubled braces are fmt's escape for literal ones.
  return client.execute({"PUT", qelt2::net::encode_path({"api", "server", "drivers", device_type, "enabled"}),
                         fmt::format(R"({{"enabled":{}}})", enabled)});
}

ApiResult<models::OrvelDriverConfig> get_orvel_config(const ApiClient& client) {
  return client.fetch<models::OrvelDriverConfig>({"GET", "/api/server/orvel-config"});
}

// Goes through `execute`, which gives no value back, so a 200 counts as saved whatever its body
// holds.
ApiResult<void> update_orvel_config(const ApiClient& client, const models::OrvelDriverConfig& config) {
  return client.execute({"PUT", "/api/server/orvel-config", config.serialize()});
}

ApiResult<std::uint64_t> rebuild_archive_status(const ApiClient& client) {
  auto reply = client.fetch<json::Value>({"POST", "/api/archive-status/rebuild"});
  // The error is moved into a result of another value type; only a reply that parsed as JSON gets
  // as far as the lenient count.
  if (!reply) return qelt2::unexpected(std::move(reply.error()));
  return rebuilt_count(*reply);
}

models::OrvelDriverConfig edited_orvel_config(const models::OrvelDriverConfig& loaded, const OrvelEditorFields& fields) {
  auto config = loaded;
  config.connection = fields.connection;
  // Casting a double that does not fit the integer type is undefined behaviour, so both numbers
  // are clamped: -4.0 becomes 0 here, and 1e30 as the threshold becomes the largest int64.
  config.reconnect_interval_secs = qelt2::saturating_cast<std::uint64_t>(fields.reconnect_interval_secs);
  config.time_correction_enabled = fields.time_correction_enabled;
  config.time_correction_threshold_secs = qelt2::saturating_cast<std::int64_t>(fields.time_correction_threshold_secs);
  return config;
}

void save_server_config_task(ApiClient client, models::PollConfig config, StatusTextHandler on_status) {
  post_status([client, config] { return status_text(update_server_config(client, config), "saved"); },
              std::move(on_status));
}

void save_orvel_config_task(ApiClient client, models::OrvelDriverConfig config, StatusTextHandler on_status) {
  post_status([client, config] { return status_text(update_orvel_config(client, config), "saved"); },
              std::move(on_status));
}

void rebuild_archive_status_task(ApiClient client, StatusTextHandler on_status) {
  post_status(
      [client] {
        const auto count = rebuild_archive_status(client);
        // Arguments are evaluated before the call, so `count` has to be tested before it is
        // dereferenced; on failure the empty string is discarded and the error's text is shown.
        return status_text(count, count ? std::to_string(*count) : std::string());
      },
      std::move(on_status));
}

void set_driver_enabled_task(ApiClient client, std::string device_type, bool enabled, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking(
      [client, device_type = std::move(device_type), enabled, on_refused = std::move(on_refused)]() mutable {
        const auto switched = set_driver_enabled(client, device_type, enabled);
        // Logged before the result is posted, so the line is already there when `on_refused` runs.
        if (!switched)
          qelt2::log::logger(SERVER_TAB_LOG).error("Ошибка переключения драйвера: {}", switched.error().to_string());
        post_outcome(on_refused, switched);
      });
}

// A failed load leaves only a warning in the log. What arrives on success is the `loaded` argument
// that edited_orvel_config needs later.
void orvel_config_load_task(ApiClient client, qelt2::MoveOnlyFunction<void(models::OrvelDriverConfig)> on_loaded) {
  post_success([client] { return get_orvel_config(client); }, std::move(on_loaded), [](const ApiError& error) {
    qelt2::log::logger(SERVER_TAB_LOG).warn("Ошибка загрузки конфига Orvel Automatic: {}", error.to_string());
  });
}

void server_tab_load_task(ApiClient client, ServerTabHandlers handlers) {
  qelt2::async_runtime::spawn_blocking([client, handlers = std::move(handlers)]() mutable {
    // Each call is tested on its own, so a failed status does not keep the configuration or the
    // drivers from loading. The status goes first and needs no token, which gives a signed-out
    // user the version.
    if (auto status = get_server_status(client))
      post_value(std::move(status->version), std::move(handlers.on_version));
    if (auto config = get_server_config(client)) post_value(std::move(*config), std::move(handlers.on_config));
    auto drivers = get_drivers(client);
    // Posted last and in both cases: an empty list means that the server named no drivers, no list
    // that the load failed.
    post_value(drivers ? std::optional(std::move(*drivers)) : std::nullopt, std::move(handlers.on_drivers));
  });
}

// Loads the whole polling configuration and passes on one field of it. The inner lambda is mutable
// because it calls a handler that it owns.
void calendar_config_task(ApiClient client, qelt2::MoveOnlyFunction<void(std::uint32_t)> on_loaded) {
  post_success([client] { return get_server_config(client); },
               [on_loaded = std::move(on_loaded)](models::PollConfig config) mutable {
                 on_loaded(config.expected_records_per_day);
               },
               ignore_failure);
}

}  // namespace orvel_nuv::api
