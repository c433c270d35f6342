/*
 * Checks the header strings for devices built from metadata JSON, first without a facility and
 * then with one, and after that the month text and the subtitle key. Comparing the whole
 * DeviceReportTexts also catches a field that has text where it should be empty. The case tables
 * vary one source at a time to show which one wins.
 */
#include "orvel_nuv/components/device_looks/report_header_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::components::device_looks {
namespace {

// The model is fixed, so each expected device line starts with "ТВ7 №". A test that needs a serial
// number sets it on the returned device.
models::Device meter(std::string_view metadata) {
  auto device = models::testing::client_device("d", "h", metadata);
  device.device_type = models::DeviceType{models::DeviceType::Model::Tv7, {}};
  return device;
}

TEST(DeviceReportTexts, ABareDeviceHasOnlyItsContractDashAndDeviceLine) {
  // The expected values are positional: contract, device line, consumer, address, scheme.
  // Reordering the struct's fields would silently change what they mean.
  EXPECT_EQ(device_report_texts(meter("{}"), nullptr), (DeviceReportTexts{"—", "ТВ7 № —", "", "", ""}));
}

TEST(DeviceReportTexts, TheDeviceLineReadsADashForAMissingOrBlankSerial) {
  struct Case {
    std::optional<std::string> serial;
    const char* metadata;
    const char* line;
  };
  // The two spaces are a serial number that is present but trims to nothing, so it reads like a
  // missing one. Heat systems follow the dash just as they follow a number.
  const Case cases[] = {
      {"SN-2400137", "{}", "ТВ7 № SN-2400137"},
      {std::nullopt, "{}", "ТВ7 № —"},
      {"  ", "{}", "ТВ7 № —"},
      {std::nullopt, R"({"heat_systems":"ОВ"})", "ТВ7 № —, ОВ"},
      {"7", R"({"heat_systems":"ОВ"})", "ТВ7 № 7, ОВ"},
  };
  for (const Case& c : cases) {
    auto device = meter(c.metadata);
    device.serial_number = c.serial;
    EXPECT_EQ(device_report_texts(device, nullptr).device_line, c.line) << c.serial.value_or("none");
  }
}

TEST(DeviceReportTexts, MetadataFillsThePassportLines) {
  // The heat systems end up inside the device line, not in a field of their own, and the address
  // parts are joined by spaces.
  auto device = meter(R"({"contract_number":"Д-12","consumer":"ТОО Жылу","heat_systems":"ОВ, ГВС",
      "connection_scheme":"закрытая","city":"Астана","street":"Абая","house_number":"3"})");
  device.serial_number = "123";
  EXPECT_EQ(device_report_texts(device, nullptr),
            (DeviceReportTexts{"Д-12", "ТВ7 № 123, ОВ, ГВС", "ТОО Жылу", "Астана Абая 3", "закрытая"}));
}

TEST(DeviceReportTexts, AFacilityNamesTheConsumerAndGivesTheAddress) {
  // Consumer and street are both filled, so a fallback to the metadata shows up as a text
  // different from the facility's.
  const auto device = meter(R"({"consumer":"ТОО Жылу","street":"Абая"})");
  struct Case {
    const char* name;
    const char* city;
    const char* address;
    const char* consumer_text;
    const char* address_text;
  };
  // The second case lacks a name and a city: the consumer falls back and the address has no comma.
  // The third has a city but no address, so "Алматы" is dropped and the device's street is used.
  const Case cases[] = {
      {"Школа №5", "Алматы", "ул. Абая 1", "Школа №5", "Алматы, ул. Абая 1"},
      {"", "", "ул. Абая 1", "ТОО Жылу", "ул. Абая 1"},
      {"Школа №5", "Алматы", "", "Школа №5", "Абая"},
  };
  for (const Case& c : cases) {
    models::Facility facility;
    facility.name = c.name;
    facility.city = c.city;
    facility.address = c.address;
    const auto texts = device_report_texts(device, &facility);
    EXPECT_EQ(texts.consumer, c.consumer_text) << c.name;
    EXPECT_EQ(texts.address, c.address_text) << c.address;
  }
}

TEST(ReportMonthText, MonthNamesAreRussianAndOutOfRangeMonthsClamp) {
  EXPECT_EQ(report_month_text(1, 2024), "январь 2024");
  EXPECT_EQ(report_month_text(0, 2024), "январь 2024");
  EXPECT_EQ(report_month_text(9, -5), "сентябрь -5");
  EXPECT_EQ(report_month_text(13, 2025), "декабрь 2025");
  // The clamp has to compare unsigned values: read as a signed 32-bit number this month would be
  // negative and come out as January.
  EXPECT_EQ(report_month_name(4'000'000'000u), "декабрь");
}

TEST(ReportSubtitle, HourlyAndMonthlyHaveTheirOwnAndEveryOtherKindIsDaily) {
  EXPECT_EQ(report_subtitle_key(models::DataKind::Hourly), "report.hourly_subtitle");
  EXPECT_EQ(report_subtitle_key(models::DataKind::Monthly), "report.monthly_subtitle");
  EXPECT_EQ(report_subtitle_key(models::DataKind::Daily), "report.daily_subtitle");
  EXPECT_EQ(report_subtitle_key(models::DataKind::Archive), "report.daily_subtitle");
}

}  // namespace
}  // namespace orvel_nuv::components::device_looks
