#include "orvel_nuv/components/callbacks.h"

#include <gtest/gtest.h>

#include <memory>

#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/ui_task_queue.h"

namespace orvel_nuv::components::callbacks {
namespace {

TEST(Callbacks, NumbersReadWithOneLeadingPlusAtMost) {
  struct Case {
    const char* text;
    std::optional<std::size_t> index;
    std::uint64_t secs;
  };
  const Case cases[] = {
      {"0", 0, 0},         {"+12", 12, 12},      {"", std::nullopt, 0}, {"+", std::nullopt, 0},
      {"-", std::nullopt, 0}, {"-1", std::nullopt, 0}, {"2a", std::nullopt, 0}, {"++1", std::nullopt, 0},
      {"abc", std::nullopt, 0}, {"18446744073709551615", std::size_t{18446744073709551615u}, 18446744073709551615u},
      {"18446744073709551616", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_index(c.text), c.index) << c.text;
    EXPECT_EQ(parse_interval_secs(c.text), c.secs) << c.text;
  }
}

std::vector<models::Device> three_devices() {
  std::vector<models::Device> devices(3);
  for (std::size_t i = 0; i < devices.size(); ++i) devices[i].id = json::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(i + 1)).value();
  return devices;
}

TEST(Callbacks, AReadingsDeviceIsChosenOnlyByAnIndexInsideTheList) {
  const context::AppCtx app = context::testing::test_app_ctx();
  const auto devices = three_devices();
  app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  for (const char* unchanged : {"3", "2a", "", "-1"}) {
    select_readings_device(app.devices, app.selected_device, unchanged);
    EXPECT_EQ(app.selected_device.get_untracked(), std::nullopt) << unchanged;
  }
  select_readings_device(app.devices, app.selected_device, "+2");
  EXPECT_EQ(app.selected_device.get_untracked(), devices[2].id);
}

TEST(Callbacks, TogglingAFlagTwiceOpensAndCloses) {
  Signal<bool> flag(false);
  const auto toggle = toggle_flag(flag);
  toggle();
  EXPECT_TRUE(flag.get_untracked());
  toggle();
  EXPECT_FALSE(flag.get_untracked());
}

TEST(Callbacks, ConfirmingADeviceDeletionDropsItAtOnceAndClearsTheSelection) {
  const context::AppCtx app = context::testing::test_app_ctx();
  auto devices = three_devices();
  devices.push_back(devices[1]);
  app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  app.selected_device.set(devices[1].id);
  Signal<bool> open(true);
  // Nothing listens there: the server's refusal only reaches the log.
  auto cell = std::make_shared<qelt2::Guarded<DeleteDeviceCell>>(
      DeleteDeviceCell{api::ApiClient("http://127.0.0.1:9"), devices[1].id, app.devices, app.selected_device});

  cancel_delete_device(open, cell);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_EQ(app.devices.get_untracked()->size(), 4u);
  EXPECT_EQ(cell->lock()->pending, devices[1].id);

  open.set(true);
  confirm_delete_device(open, cell);
  EXPECT_FALSE(open.get_untracked());
  ASSERT_EQ(app.devices.get_untracked()->size(), 2u);
  EXPECT_EQ(app.devices.get_untracked()->at(0).id, devices[0].id);
  EXPECT_EQ(app.devices.get_untracked()->at(1).id, devices[2].id);
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(app.selected_device.get_untracked(), std::nullopt);
}

TEST(Callbacks, CancellingAnArchiveDeletionForgetsItSoALaterConfirmSendsNothing) {
  Signal<bool> open(true);
  auto cell = std::make_shared<qelt2::Guarded<DeleteArchiveCell>>(
      DeleteArchiveCell{api::ApiClient("http://127.0.0.1:9"), api::ArchiveDeletion{}, Signal<std::uint32_t>(0)});
  cancel_delete_archive(open, cell);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_FALSE(cell->lock()->pending);
  open.set(true);
  confirm_delete_archive(open, cell);
  EXPECT_FALSE(open.get_untracked());
}

}  // namespace
}  // namespace orvel_nuv::components::callbacks
