#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/xls_import.h"
#include "orvel_nuv/platform/file_dialog.h"

namespace orvel_nuv::api {

// The largest spreadsheet the import uploads.
inline constexpr std::size_t MAX_IMPORT_BYTES = 50u * 1024 * 1024;

ApiResult<std::vector<models::Device>> get_devices(const ApiClient& client);
ApiResult<models::Device> create_device(const ApiClient& client, const models::Device& device);
ApiResult<models::Device> update_device(const ApiClient& client, const json::Uuid& id, const models::Device& device);
ApiResult<void> delete_device(const ApiClient& client, const json::Uuid& id);
// Uploads the file as the one part "file" of a multipart form; a file above the cap is not sent.
ApiResult<models::XlsImportResponse> import_devices_xls(const ApiClient& client, std::string_view file_name,
                                                        std::string_view content);

// The multipart form of the upload around `boundary`.
std::string import_form_body(std::string_view boundary, std::string_view file_name, std::string_view content);

// The create, update and delete tasks send a change the page already shows; a refusal reaches
// `on_refused`, and a success posts nothing.
void create_device_task(ApiClient client, models::Device device, RefusalHandler on_refused);
void update_device_task(ApiClient client, json::Uuid id, models::Device device, RefusalHandler on_refused);
void delete_device_task(ApiClient client, json::Uuid id, RefusalHandler on_refused);

using platform::FileFilter;
using platform::PickedFile;
// The desktop's open dialog, run inside blocking work: none when the user cancels; the error
// text when the chosen file cannot be read.
using FilePicker =
    qelt2::MoveOnlyFunction<qelt2::expected<std::optional<PickedFile>, std::string>(std::string title,
                                                                                     std::vector<FileFilter> filters)>;

// What the import hands the devices page, each on the UI thread.
struct ImportHandlers {
  qelt2::MoveOnlyFunction<void()> on_progress;
  // The status text to show.
  qelt2::MoveOnlyFunction<void(std::string)> on_error;
  // The server's counts, and the reloaded list when the reload succeeded.
  qelt2::MoveOnlyFunction<void(models::XlsImportResponse, std::optional<std::vector<models::Device>>)> on_result;
};

// "Импортировано: 5, пропущено: 2", or "Импортировано: 1 приборов" when nothing was skipped.
std::string import_summary_text(const models::XlsImportResponse& reply);

// Asks for a spreadsheet, uploads it and reloads the device list.
void import_devices_xls_task(ApiClient client, FilePicker pick_file, ImportHandlers handlers);

}  // namespace orvel_nuv::api
