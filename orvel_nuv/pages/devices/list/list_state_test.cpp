/*
 * Follows one status signal through the start of an import and two finishes, checking both the
 * summary text and whether the device list is replaced.
 */
#include "orvel_nuv/pages/devices/list/list_state.h"

#include <gtest/gtest.h>

#include "orvel_nuv/context/testing/app_ctx_fixture.h"

namespace orvel_nuv::pages::devices {
namespace {

models::XlsImportResponse imported(std::uint64_t count, std::uint64_t skipped) {
  models::XlsImportResponse reply;
  reply.imported = count;
  reply.skipped = skipped;
  return reply;
}

TEST(DeviceResults, ImportCountsReadAsTheirTwoForms) {
  const context::AppCtx app = context::testing::test_app_ctx();
  qelt2::signal::Signal<std::optional<std::string>> status(std::nullopt);
  import_started(status);
  EXPECT_EQ(status.get_untracked(), "Импорт...");

  // Nothing skipped gives the short form, and nullopt for the reloaded list must leave the empty
  // list as it was.
  import_finished(status, app.devices, imported(5, 0), std::nullopt);
  EXPECT_EQ(status.get_untracked(), "Импортировано: 5 приборов");
  EXPECT_TRUE(app.devices.get_untracked()->empty());

  models::Device device;
  device.name = "Счётчик";
  // Two skipped rows switch the text to the form with both counts. The list follows what was
  // reloaded, not the count: five imported, one device held.
  import_finished(status, app.devices, imported(5, 2), std::vector<models::Device>{device});
  EXPECT_EQ(status.get_untracked(), "Импортировано: 5, пропущено: 2");
  ASSERT_EQ(app.devices.get_untracked()->size(), 1u);
  EXPECT_EQ(app.devices.get_untracked()->front().name, "Счётчик");
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
