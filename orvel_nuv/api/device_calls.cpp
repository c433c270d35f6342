/*
 * Implements the device calls in two layers: blocking functions that make one request and return
 * an `ApiResult`, and tasks that run them on blocking work and report to the UI. The accepted
 * status is chosen per call, so a reply with another status is an error even if it is a 2xx. The
 * import task chains file choice, upload and list reload, posting its progress and outcome through
 * the given handlers.
 */
#include "orvel_nuv/api/device_calls.h"

#include <fmt/format.h>

#include "orvel_nuv/config/new_id.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

namespace {

constexpr std::string_view ADD_DIALOG_LOG = "orvel_nuv::pages::devices::add_dialog";
constexpr std::string_view DETAIL_VIEW_LOG = "orvel_nuv::pages::devices::detail_view";

spdlog::logger& client_log() { return qelt2::log::logger(CLIENT_LOG_TARGET); }

// The text of a UUID is hexadecimal digits and hyphens, so it meets the client's demand for an
// encoded path without further work.
std::string device_path(const json::Uuid& id) { return "/api/devices/" + id.to_string(); }

// A quoted header parameter may hold neither its quote nor a line break.
std::string quoted_file_name(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

// Moves the handler and its arguments into the queued closure, which moves them out again when
// run. Both are thus used up by one call, and the arguments must not refer to anything that dies
// with the caller.
template <typename Handler, typename... Args>
void post(Handler handler, Args... args) {
  qelt2::async_runtime::run_on_ui_thread(
      [handler = std::move(handler), ... args = std::move(args)]() mutable { handler(std::move(args)...); });
}

}  // namespace

ApiResult<std::vector<models::Device>> get_devices(const ApiClient& client) {
  client_log().info("API GET /api/devices");
  return client.fetch<std::vector<models::Device>>({"GET", "/api/devices"});
}

ApiResult<models::Device> create_device(const ApiClient& client, const models::Device& device) {
  client_log().info("API POST /api/devices name={}", device.name);
  // Only 201 counts as created, and the reply's body must decode as the device the server stored.
  return client.fetch<models::Device>({"POST", "/api/devices", device.serialize(), Accept::Created});
}

ApiResult<models::Device> update_device(const ApiClient& client, const json::Uuid& id, const models::Device& device) {
  client_log().info("API PUT /api/devices/{}", id.to_string());
  return client.fetch<models::Device>({"PUT", device_path(id), device.serialize(), Accept::Ok});
}

ApiResult<void> delete_device(const ApiClient& client, const json::Uuid& id) {
  client_log().info("API DELETE /api/devices/{}", id.to_string());
  // A 204 has no body to decode, hence `execute` instead of `fetch`.
  return client.execute({"DELETE", device_path(id), std::nullopt, Accept::NoContent});
}

// With boundary "B" and content "x" the form ends "x\r\n--B--\r\n". The line break before the
// closing boundary belongs to the delimiter, not to the file, so the content arrives without an
// added byte.
std::string import_form_body(std::string_view boundary, std::string_view file_name, std::string_view content) {
  return fmt::format(
      "--{0}\r\nContent-Disposition: form-data; name=\"file\"; filename=\"{1}\"\r\n"
      "Content-Type: application/xml\r\n\r\n{2}\r\n--{0}--\r\n",
      boundary, quoted_file_name(file_name), content);
}

ApiResult<models::XlsImportResponse> import_devices_xls(const ApiClient& client, std::string_view file_name,
                                                        std::string_view content) {
  // A file of exactly 52428800 bytes still goes out; one byte more is refused before a request is
  // built, and the division gives the 50 shown in the text.
  if (content.size() > MAX_IMPORT_BYTES)
    return qelt2::unexpected(
        ApiError{ApiError::Network{fmt::format("файл больше {} МиБ", MAX_IMPORT_BYTES / (1024 * 1024))}});
  // The same string must appear in the content type and in the body, or the server could not find
  // the part.
  const std::string boundary = "orvel-" + config::new_id();
  ApiRequest request{"POST", "/api/devices/import-xls", std::nullopt, Accept::AnySuccess};
  // Sent as a raw body because `json_body` would label it "application/json".
  request.raw_body = ApiRequest::RawBody{"multipart/form-data; boundary=" + boundary,
                                         import_form_body(boundary, file_name, content)};
  return client.fetch<models::XlsImportResponse>(request);
}

void create_device_task(ApiClient client, models::Device device, RefusalHandler on_refused) {
  // The closure takes ownership of the device and the handler, since the call runs after this
  // function has returned. It is `mutable` so that the captured handler can be used as a non-const
  // object.
  qelt2::async_runtime::spawn_blocking([client, device = std::move(device), on_refused = std::move(on_refused)]() mutable {
    report_change(create_device(client, device), ADD_DIALOG_LOG, "Прибор создан на сервере", "Ошибка создания прибора",
                  on_refused);
  });
}

void update_device_task(ApiClient client, json::Uuid id, models::Device device, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking(
      [client, id, device = std::move(device), on_refused = std::move(on_refused)]() mutable {
        report_change(update_device(client, id, device), DETAIL_VIEW_LOG, "Прибор обновлён", "Ошибка обновления",
                      on_refused);
      });
}

void delete_device_task(ApiClient client, json::Uuid id, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, id, on_refused = std::move(on_refused)]() mutable {
    report_change(delete_device(client, id), DETAIL_VIEW_LOG, "Прибор удалён", "Ошибка удаления", on_refused);
  });
}

// The short wording needs `skipped` to be zero; with 0 imported and 3 skipped the text is
// "Импортировано: 0, пропущено: 3".
std::string import_summary_text(const models::XlsImportResponse& reply) {
  if (reply.skipped != 0) return fmt::format("Импортировано: {}, пропущено: {}", reply.imported, reply.skipped);
  return fmt::format("Импортировано: {} приборов", reply.imported);
}

void import_devices_xls_task(ApiClient client, FilePicker pick_file, ImportHandlers handlers) {
  qelt2::async_runtime::spawn_blocking(
      [client, pick_file = std::move(pick_file), handlers = std::move(handlers)]() mutable {
        auto picked = pick_file("Импорт приборов из Excel (Тавролин)", {{"Excel", {"xls", "xlsx", "xml"}}});
        // The outer result is the reading of the file, the optional inside it the user's choice. A
        // file that cannot be read goes to `on_error`.
        if (!picked) return post(std::move(handlers.on_error), fmt::format("Ошибка импорта: {}", picked.error()));
        // Cancelling ends the task without calling a handler, so the page must not show progress
        // before `on_progress` arrives.
        if (!*picked) return;
        post(std::move(handlers.on_progress));
        auto reply = import_devices_xls(client, (*picked)->name, (*picked)->content);
        // Returning here lets `on_error` be moved from in two places, as no path reaches both.
        if (!reply)
          return post(std::move(handlers.on_error), fmt::format("Ошибка импорта: {}", reply.error().to_string()));
        // The upload has already succeeded, so a failed reload is not reported as an import error:
        // `on_result` still gets the counts, with no list.
        auto devices = get_devices(client);
        post(std::move(handlers.on_result), std::move(*reply),
             devices ? std::optional(std::move(*devices)) : std::nullopt);
      });
}

}  // namespace orvel_nuv::api
