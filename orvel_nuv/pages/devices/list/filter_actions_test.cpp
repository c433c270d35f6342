/*
 * Checks how typed texts become filter fields and that the offered options can be read back. The
 * action tests start from every_filter_set(), apply one text and compare the whole DeviceFilters,
 * so both the intended change and any side effect show. The option test runs the other way, from
 * devices through the option lists into the same actions.
 */
#include "orvel_nuv/pages/devices/list/filter_actions.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/models/testing/device_fixture.h"
#include "orvel_nuv/pages/devices/list/filter_options.h"

namespace orvel_nuv::pages::devices {
namespace {

using config::DeviceFilters;
using models::DeviceType;

// Port 502 and the other values differ from the defaults, so a field that an action wrongly resets
// no longer compares equal.
DeviceFilters every_filter_set() {
  DeviceFilters filters;
  filters.resource_type = models::ResourceType::Heating;
  filters.device_type = DeviceType{DeviceType::Model::Tv7, {}};
  filters.connection_filter = config::ConnectionKind::Server;
  filters.host = "10.0";
  filters.port = 502;
  filters.reading_status_filter = config::ReadingCompleteness::Partial;
  filters.sort_order = config::DeviceSortOrder::ErrorsDesc;
  return filters;
}

TEST(ReadPortText, ReadsDigitsAfterAnOptionalPlusUpTo65535) {
  // Leading zeros are accepted, one "+" is dropped but a second is refused, and spaces are not
  // skipped. The 20-digit text is given up at its fifth digit, where 99999 exceeds 65535.
  const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
      {"502", 502},
      {"9999", 9999},
      {"65535", 65535},
      {"+8080", 8080},
      {"0", 0},
      {"00502", 502},
      {"65536", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"+", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"50 2", std::nullopt},
      {" 502", std::nullopt},
      {"++1", std::nullopt},
      {"5o2", std::nullopt},
  };
  for (const auto& [text, port] : cases) EXPECT_EQ(read_port_text(text), port) << text;
}

TEST(FilterActions, EachTextChangesOnlyItsField) {
  struct Case {
    // The three apply functions share this signature, which lets one table drive them.
    void (*apply)(DeviceFilters&, std::string_view);
    const char* text;
    DeviceFilters expected;
  };
  auto with = [](auto change) {
    DeviceFilters filters = every_filter_set();
    change(filters);
    return filters;
  };
  const Case cases[] = {
      {apply_device_type_filter_text, "Магика", with([](auto& f) {
         f.device_type = DeviceType{DeviceType::Model::Magika, {}};
       })},
      {apply_device_type_filter_text, "Магика-2", with([](auto& f) { f.device_type.reset(); })},
      {apply_device_type_filter_text, "", with([](auto& f) { f.device_type.reset(); })},
      {apply_host_filter_text, "10.100.10.1", with([](auto& f) { f.host = "10.100.10.1"; })},
      {apply_host_filter_text, " :5000 ", with([](auto& f) { f.host = " :5000 "; })},
      {apply_host_filter_text, "", with([](auto& f) { f.host.reset(); })},
      {apply_port_filter_text, "9999", with([](auto& f) { f.port = 9999; })},
      {apply_port_filter_text, "+4001", with([](auto& f) { f.port = 4001; })},
      {apply_port_filter_text, "70000", with([](auto& f) { f.port.reset(); })},
      {apply_port_filter_text, "", with([](auto& f) { f.port.reset(); })},
  };
  for (const Case& c : cases) {
    // A fresh full set for each case makes clearing visible: "70000" must remove port 502, not
    // leave it in place.
    DeviceFilters filters = every_filter_set();
    c.apply(filters, c.text);
    EXPECT_EQ(filters, c.expected) << c.text;
  }
}

TEST(FilterActions, ClearingAllAlsoResetsTheSortOrder) {
  DeviceFilters filters = every_filter_set();
  clear_all_filters(filters);
  EXPECT_EQ(filters, DeviceFilters{});
  // The comparison above would follow a changed default, so the expected order is also named here.
  EXPECT_EQ(filters.sort_order, config::DeviceSortOrder::NameAsc);
}

TEST(FilterActions, EveryHostAndPortOptionIsAccepted) {
  using models::testing::client_device;
  // Covers three sources of address text: the connection host, the metadata address that hides
  // host "h", and the listening ports ":9999" and ":5".
  const std::vector devices{client_device("a", "10.100.10.1"), client_device("b", "h", R"({"ip_address":"1.2.3.4"})"),
                            models::testing::listening_device("c", 9999), models::testing::listening_device("d", 5)};
  for (const auto& option : string_options(collect_host_options(devices))) {
    DeviceFilters filters;
    apply_host_filter_text(filters, option.value);
    EXPECT_EQ(filters.host, option.value);
  }
  for (const auto& option : number_options(collect_port_options(devices))) {
    DeviceFilters filters;
    apply_port_filter_text(filters, option.value);
    // ASSERT ends the test on failure, because the next check dereferences the port.
    ASSERT_TRUE(filters.port) << option.value;
    // Comparing as text also requires the option to be plain digits, without a sign or leading
    // zeros.
    EXPECT_EQ(std::to_string(*filters.port), option.value);
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
