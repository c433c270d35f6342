/*
 * Checks the report header for a device that is in the list, one that is not, and none chosen, all
 * on the same state. It also passes the header's fields on to export_file_name, since the file
 * name is built from them.
 */
#include "orvel_nuv/pages/readings/readings_report_info.h"

#include <gtest/gtest.h>

#include "orvel_nuv/pages/readings/file_name.h"

namespace orvel_nuv::pages::readings {
namespace {

using namespace std::chrono_literals;
using std::chrono::year;

TEST(ReadingsReportInfo, TheHeaderNamesTheDeviceThePeriodAndTheKindOrIsNone) {
  models::Device device;
  device.id = json::Uuid::parse("00000000-0000-4000-8000-000000000001").value();
  device.name = "Узел-7 (корпус 2)";
  const qelt2::signal::Signal<context::DeviceList> devices(
      std::make_shared<const std::vector<models::Device>>(std::vector{device}));
  const qelt2::signal::Signal<i18n::Language> language(i18n::Language::Ru);
  // The values follow the field order of ReadingsState: device, kind, preset, from, to, A4 layout,
  // preview open. Index 9 is no known kind, so the label falls back to daily.
  const ReadingsState state{
      qelt2::signal::Signal<std::optional<json::Uuid>>(device.id),
      qelt2::signal::Signal<std::size_t>(9),
      qelt2::signal::Signal(ReadingsPreset::Custom),
      qelt2::signal::Signal(json::DateTime{std::chrono::sys_days(year(2024) / 2 / 1)}),
      qelt2::signal::Signal(json::DateTime{std::chrono::sys_days(year(2024) / 2 / 29) + 23h + 59min + 59s}),
      qelt2::signal::Signal(false),
      qelt2::signal::Signal(false),
  };
  const auto info = readings_report_info(state, devices, language);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->title, "Показания — Узел-7 (корпус 2)");
  EXPECT_EQ(info->serial_number, "");
  EXPECT_EQ(info->period, "01.02.2024 — 29.02.2024");
  EXPECT_EQ(info->mode_label, "Суточные");
  // In the device name the space and both brackets become underscores, and one more joins it to
  // the period, which keeps its spaces and dash.
  EXPECT_EQ(export_file_name(info->device_name, info->period, reports::ExportFormat::Csv),
            "Узел-7__корпус_2__01.02.2024 — 29.02.2024.csv");

  // The state is const but its signals can still be set. This id is well formed but not in the
  // list.
  state.device.set(json::Uuid::parse("00000000-0000-4000-8000-000000000002").value());
  EXPECT_FALSE(readings_report_info(state, devices, language));
  state.device.set(std::nullopt);
  EXPECT_FALSE(readings_report_info(state, devices, language));
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
