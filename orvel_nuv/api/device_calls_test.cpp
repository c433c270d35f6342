/*
 * Runs the device calls and their background tasks against a fake HTTP server and checks the
 * requests sent, the lines logged and the callbacks made. The direct calls block, so the server's
 * last request can be read as soon as one returns. The tasks report back later, so their tests
 * drain the UI queue until the expected state shows. Import tests replace the file dialog with a
 * picker function and gather what the handlers receive in one outcome record.
 */
#include "orvel_nuv/api/device_calls.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/config/new_id.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"
#include "tests/fake_server/handlers/device_import.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

// A signed-in client and the first device of the server's list. A constructor cannot use the
// ASSERT macros, so an empty list is recorded as a failure and the guard keeps front() from being
// called on it.
struct DeviceFixture : testing::ServerFixture {
  models::Device device;

  DeviceFixture() {
    // Recorded before any task starts, because the tasks hand their callbacks to this thread.
    qelt2::async_runtime::record_ui_thread();
    sign_in();
    auto devices = get_devices(client);
    EXPECT_TRUE(devices && !devices->empty());
    if (devices && !devices->empty()) device = devices->front();
  }

  // Runs a change task and waits for its log line and, when `refusal` is expected, for it.
  template <typename Start>
  std::optional<ApiError> run(qelt2::testing::LogCapture& log, bool refusal, Start start) {
    // Counted before the task starts, so lines left by an earlier run do not end the wait.
    const auto lines = log.messages().size();
    std::optional<ApiError> refused;
    start([&](ApiError e) { refused = std::move(e); });
    // The log line and the refusal may arrive at different times, so both are awaited. With
    // `refusal` false the second condition holds from the start and the log line alone ends the
    // wait.
    EXPECT_TRUE(testing::drain_until([&] { return log.messages().size() > lines && refused.has_value() == refusal; }));
    return refused;
  }
};

TEST(DeviceCalls, ChangesSendTheDeviceUnderItsIdAndLogTheirLines) {
  DeviceFixture f;
  qelt2::testing::LogCapture client_log(CLIENT_LOG_TARGET);
  // Kept as text because the device gets another id below, while the log checks at the end still
  // look for this one.
  const std::string id = f.device.id.to_string();
  f.device.name = "Переименованный";
  const auto updated = update_device(f.client, f.device.id, f.device);
  ASSERT_TRUE(updated) << updated.error().to_string();
  auto sent = f.server.requests().back();
  EXPECT_EQ(sent.method + " " + sent.path, "PUT /api/devices/" + id);
  EXPECT_EQ(sent.body, f.device.serialize());

  ASSERT_TRUE(delete_device(f.client, f.device.id));
  sent = f.server.requests().back();
  EXPECT_EQ(sent.method + " " + sent.path, "DELETE /api/devices/" + id);
  // Canonical UUID text: 32 hex digits and 4 hyphens.
  EXPECT_EQ(id.size(), 36u);

  // The old record has just been deleted, so the creation goes out under a new id, which the
  // compared body includes.
  f.device.id = *json::Uuid::parse(config::new_id());
  ASSERT_TRUE(create_device(f.client, f.device));
  EXPECT_EQ(f.server.requests().back().body, f.device.serialize());
  EXPECT_EQ(client_log.count("API PUT /api/devices/" + id), 1u);
  EXPECT_EQ(client_log.count("API DELETE /api/devices/" + id), 1u);
  EXPECT_EQ(client_log.count("API POST /api/devices name=Переименованный"), 1u);
}

TEST(DeviceTasks, RefusedChangesReachTheCallbackAndSuccessesDoNot) {
  DeviceFixture f;
  qelt2::testing::LogCapture add_log("orvel_nuv::pages::devices::add_dialog");
  qelt2::testing::LogCapture detail_log("orvel_nuv::pages::devices::detail_view");

  auto refused = f.run(detail_log, false, [&](auto handler) { update_device_task(f.client, f.device.id, f.device, handler); });
  EXPECT_FALSE(refused);
  EXPECT_EQ(detail_log.messages().back(), "Прибор обновлён");

  // Even a 200 counts as a refusal here: deletion accepts a different success status, so the reply
  // comes back as a server error with its status and empty body.
  f.server.script("DELETE", "/api/devices/{id}", Fault::reply(200, "").once());
  refused = f.run(detail_log, true, [&](auto handler) { delete_device_task(f.client, f.device.id, handler); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, (ApiError{ApiError::Server{200, ""}}));
  EXPECT_EQ(detail_log.messages().back(), "Ошибка удаления: Server 200: ");

  // Without a token the task fails before anything is sent, which the unchanged request count
  // below proves.
  f.client.set_token(std::nullopt);
  const auto requests = f.server.requests().size();
  refused = f.run(add_log, true, [&](auto handler) { create_device_task(f.client, f.device, handler); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, no_token_error());
  EXPECT_EQ(add_log.messages().back(), "Ошибка создания прибора: Auth: Нет токена");
  EXPECT_EQ(f.server.requests().size(), requests);
}

struct ImportOutcome {
  bool progress = false;
  std::optional<std::string> error;
  std::optional<models::XlsImportResponse> reply;
  std::optional<std::vector<models::Device>> devices;
  // Progress alone does not end an import, and a cancelled one calls no handler, so it never
  // counts as ended.
  bool ended() const { return error || reply; }
};

// The handlers write through a reference, so `outcome` must outlive the task and the drains that
// run them.
ImportHandlers record_into(ImportOutcome& outcome) {
  return {[&outcome] { outcome.progress = true; }, [&outcome](std::string text) { outcome.error = std::move(text); },
          [&outcome](models::XlsImportResponse reply, std::optional<std::vector<models::Device>> devices) {
            outcome.reply = std::move(reply);
            outcome.devices = std::move(devices);
          }};
}

// A picker that checks the title and filters it is given, then returns a fixed file. It holds
// copies of both strings because it is called after this function has returned.
FilePicker picks(std::string name, std::string content) {
  return [name, content](std::string title, std::vector<FileFilter> filters)
             -> qelt2::expected<std::optional<PickedFile>, std::string> {
    EXPECT_EQ(title, "Импорт приборов из Excel (Тавролин)");
    EXPECT_EQ(filters.size(), 1u);
    // EXPECT lets the test go on after a wrong count, so the index needs its own guard.
    if (!filters.empty()) {
      EXPECT_EQ(filters[0].extensions, (std::vector<std::string>{"xls", "xlsx", "xml"}));
    }
    return PickedFile{name, content};
  };
}

TEST(DeviceImport, TheChosenFileIsUploadedAsOneXmlPartAndTheListReloaded) {
  DeviceFixture f;
  f.server.script("POST", "/api/devices/import-xls",
                  Fault::reply(202, R"({"imported":5,"skipped":2,"errors":["строка 3"]})").once());
  ImportOutcome outcome;
  // The explicit length keeps the bytes after the embedded NUL: 10 for the opening tag, 1 NUL, 1
  // byte 0xff and 11 for the closing tag make 23. Without it the string would end after 10.
  const std::string content("<Workbook>\0\xff</Workbook>", 23);
  import_devices_xls_task(f.client, picks("devices.xlsx", content), record_into(outcome));
  ASSERT_TRUE(testing::drain_until([&] { return outcome.ended(); }));
  EXPECT_TRUE(outcome.progress);
  ASSERT_TRUE(outcome.reply) << outcome.error.value_or("");
  EXPECT_EQ(import_summary_text(*outcome.reply), "Импортировано: 5, пропущено: 2");
  EXPECT_TRUE(outcome.devices && !outcome.devices->empty());

  // Found by its path and not as the last request, since the list is fetched again after the
  // upload.
  const auto upload = f.server.wait_for_request([](const auto& r) { return r.path == "/api/devices/import-xls"; });
  ASSERT_TRUE(upload);
  const auto part = tests::fake_server::handlers::multipart_file(upload->header("Content-Type"), upload->body);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->filename, "devices.xlsx");
  EXPECT_EQ(part->content_type, "application/xml");
  EXPECT_EQ(part->content, content);
  // With nothing skipped the summary takes its shorter form, without the second count.
  EXPECT_EQ(import_summary_text({1, 0, {}}), "Импортировано: 1 приборов");
}

TEST(DeviceImport, CancelTooLargeAndRefusedUploadsEndWithoutAList) {
  DeviceFixture f;
  const auto requests = f.server.requests().size();
  ImportOutcome cancelled;
  bool asked = false;
  import_devices_xls_task(
      f.client,
      [&asked](std::string, std::vector<FileFilter>) -> qelt2::expected<std::optional<PickedFile>, std::string> {
        asked = true;
        return std::nullopt;
      },
      record_into(cancelled));
  // Cancelling calls no handler, so the picker's own flag is the only sign that the task got this
  // far.
  ASSERT_TRUE(testing::drain_until([&] { return asked; }));
  EXPECT_TRUE(testing::drain_until([&] { return true; }));
  EXPECT_FALSE(cancelled.progress || cancelled.ended());

  ImportOutcome too_large;
  // One byte over the limit is enough to be turned down, and the count below shows that neither
  // this file nor the cancelled choice reached the server.
  import_devices_xls_task(f.client, picks("big.xls", std::string(MAX_IMPORT_BYTES + 1, 'x')), record_into(too_large));
  ASSERT_TRUE(testing::drain_until([&] { return too_large.ended(); }));
  EXPECT_EQ(too_large.error, "Ошибка импорта: Network: файл больше 50 МиБ");
  EXPECT_EQ(f.server.requests().size(), requests);

  f.server.script("POST", "/api/devices/import-xls", Fault::reply(400, "bad sheet").once());
  ImportOutcome refused;
  import_devices_xls_task(f.client, picks("a.xls", "x"), record_into(refused));
  ASSERT_TRUE(testing::drain_until([&] { return refused.ended(); }));
  EXPECT_EQ(refused.error, "Ошибка импорта: Server 400: bad sheet");
  // A failed upload ends in the error handler, which carries no list.
  EXPECT_FALSE(refused.devices);
}

}  // namespace
}  // namespace orvel_nuv::api
