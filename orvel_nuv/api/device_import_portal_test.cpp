/*
 * Follows an import from the desktop portal to the server: a fake portal offers the URI of a
 * temporary file, the real picker reads it over the portal's bus, and the upload is taken apart to
 * compare name and content.
 */
#include <gtest/gtest.h>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/platform/testing/fake_portal.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "tests/fake_server/handlers/device_import.h"

namespace orvel_nuv::api {
namespace {

using platform::testing::FakePortal;
using platform::testing::file_uri;
using platform::testing::write_temp;

TEST(DeviceImport, AFileChosenInThePortalReachesTheImportRequest) {
  qelt2::async_runtime::record_ui_thread();
  const auto path = write_temp("import.xml", "<Workbook>строки</Workbook>");
  FakePortal portal(file_uri(path));
  testing::ServerFixture f;
  f.sign_in();
  // Both the error and the success handler set this, so a failed import ends the wait at once
  // instead of running into its timeout.
  bool ended = false;
  import_devices_xls_task(
      f.client,
      [bus = portal.bus()](std::string title, std::vector<FileFilter> filters) {
        // The lambda adds the size limit and the fake bus, which the two-argument picker signature
        // has no room for.
        return platform::pick_file(title, filters, MAX_IMPORT_BYTES, bus);
      },
      {[] {}, [&](std::string) { ended = true; }, [&](auto, auto) { ended = true; }});
  ASSERT_TRUE(testing::drain_until([&] { return ended; }));
  const auto upload = f.server.wait_for_request([](const auto& r) { return r.path == "/api/devices/import-xls"; });
  ASSERT_TRUE(upload);
  const auto part = tests::fake_server::handlers::multipart_file(upload->header("Content-Type"), upload->body);
  ASSERT_TRUE(part);
  // Only the file's own name is sent, not the directory it was read from.
  EXPECT_EQ(part->filename, "import.xml");
  EXPECT_EQ(part->content, "<Workbook>строки</Workbook>");
}

}  // namespace
}  // namespace orvel_nuv::api
