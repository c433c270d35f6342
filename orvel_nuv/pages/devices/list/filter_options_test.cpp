/*
 * Checks the collectors against a mixed list of dialled and listening devices, and the option
 * builders against fixed values.
 */
#include "orvel_nuv/pages/devices/list/filter_options.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::pages::devices {
namespace {

using qelt2::widgets::input::DropdownItem;
using models::testing::client_device;
using models::testing::listening_device;

TEST(FilterOptions, HostsAndPortsAreDistinctAndSorted) {
  auto dialled = client_device("a", "b.example", R"({"ip_address":"10.0.0.2"})");
  dialled.connection = models::ClientConnection{"b.example", 8080};
  const std::vector devices{
      dialled,
      client_device("b", "a.example", R"({"ip_address":"10.0.0.2"})"),
      client_device("c", "a.example"),
      client_device("d", ""),  // no address text at all
      listening_device("e", 5000),
      listening_device("f", 502),
  };
  // Byte order, not numeric order: '1' sorts before ':' and ':' before 'a', and ":5000" precedes
  // ":502" because '0' is less than '2' in the fourth character.
  EXPECT_EQ(collect_host_options(devices), (std::vector<std::string>{"10.0.0.2", ":5000", ":502", "a.example"}));
  EXPECT_EQ(collect_port_options(devices), (std::vector<std::uint16_t>{502, 5000, 8080}));
  EXPECT_TRUE(collect_host_options({}).empty());
}

TEST(FilterOptions, OptionsShowTheirValue) {
  const std::string hosts[] = {":502", "10.0.0.2"};
  EXPECT_EQ(string_options(hosts), (std::vector<DropdownItem>{{":502", ":502", std::nullopt, false},
                                                              {"10.0.0.2", "10.0.0.2", std::nullopt, false}}));
  const std::uint16_t ports[] = {7, 65535};
  EXPECT_EQ(number_options(ports),
            (std::vector<DropdownItem>{{"7", "7", std::nullopt, false}, {"65535", "65535", std::nullopt, false}}));
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
