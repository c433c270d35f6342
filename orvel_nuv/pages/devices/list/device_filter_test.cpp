/*
 * Checks which positions of a device list survive the filters and the search, then the filter
 * actions, the port reader and the dropdown options. The filter and search tests go through
 * filtered(), which runs both filter_devices overloads and compares them, so one expected list
 * covers both routes. Expected values are positions into the test's own device vector, in list
 * order.
 */
#include "orvel_nuv/pages/devices/list/device_filter.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::pages::devices {
namespace {

using config::ConnectionKind;
using config::DeviceFilters;
using config::ReadingCompleteness;
using models::DeviceType;
using models::testing::client_device;
using models::testing::listening_device;
using qelt2::widgets::input::DropdownItem;

// Both ways of filtering, which must agree: reading every device, and reading its index.
std::vector<std::size_t> filtered(const std::vector<models::Device>& devices, const DeviceFilters& filters,
                                  std::string_view search, const models::ReadingStatusIndex& statuses = {}) {
  // The direct result is the reference and the one returned. EXPECT_EQ does not stop the test, so
  // after a mismatch the caller's own check still runs and shows which route is wrong.
  auto direct = filter_devices(devices, filters, search, statuses);
  EXPECT_EQ(filter_devices(DeviceListIndex(devices), devices, filters, search, statuses), direct) << search;
  return direct;
}

// Statuses stay at their empty default here, so a test of reading_status_filter has to call
// filtered() with its own index.
std::vector<std::size_t> passing(const std::vector<models::Device>& devices, const DeviceFilters& filters) {
  return filtered(devices, filters, "");
}

TEST(DeviceFilters, UnsetFiltersAndAnEmptySearchKeepEveryPositionInOrder) {
  const std::vector devices{client_device("b"), listening_device("a", 1), client_device("c")};
  EXPECT_EQ(filtered(devices, {}, ""), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_TRUE(filtered({}, {}, "x").empty());
}

TEST(DeviceFilters, HostFilterSearchesTheAddressTextLowerCased) {
  const std::vector devices{
      client_device("meta ip", "10.0.0.1", R"({"ip_address":"192.168.1.5"})"),
      client_device("host", "192.168.1.5"),
      listening_device("listening", 5000),
      client_device("empty meta ip", "Сервер-А.local", R"({"ip_address":""})"),
  };
  struct Case {
    const char* host;
    std::vector<std::size_t> kept;
  };
  const Case cases[] = {
      {"", {0, 1, 2, 3}}, {"192.168", {0, 1}}, {"10.0.0.1", {}},  // the metadata address hides the host
      {"500", {2}},       {":50", {2}},        {"СЕРВЕР-а.LOCAL", {3}}, {"192.168.1.50", {}},
  };
  for (const Case& c : cases) {
    DeviceFilters filters;
    // For the first case this sets an empty string, not an unset filter; an empty needle is found
    // in any text, so all four devices stay.
    filters.host = c.host;
    EXPECT_EQ(passing(devices, filters), c.kept) << c.host;
  }
}

TEST(DeviceFilters, PortConnectionResourceAndModelFilters) {
  auto custom_upper = client_device("ABC", "h");
  custom_upper.device_type = DeviceType{DeviceType::Model::Custom, "ABC"};
  auto custom_lower = listening_device("abc", 502);
  custom_lower.device_type = DeviceType{DeviceType::Model::Custom, "abc"};
  custom_lower.resource_type = models::ResourceType::Heating;
  auto tv7 = listening_device("tv7", 5000);
  tv7.device_type = DeviceType{DeviceType::Model::Tv7, {}};
  const std::vector devices{custom_upper, custom_lower, tv7};  // ports 502, 502, 5000

  DeviceFilters filters;
  filters.port = 502;
  EXPECT_EQ(passing(devices, filters), (std::vector<std::size_t>{0, 1}));
  filters.port = 5000;
  EXPECT_EQ(passing(devices, filters), (std::vector<std::size_t>{2}));

  filters = {};
  // The kind names the device's side of the link: Client keeps the devices built by
  // listening_device, and Server the one built by client_device.
  filters.connection_filter = ConnectionKind::Client;  // devices that connect themselves
  EXPECT_EQ(passing(devices, filters), (std::vector<std::size_t>{1, 2}));
  filters.connection_filter = ConnectionKind::Server;
  EXPECT_EQ(passing(devices, filters), (std::vector<std::size_t>{0}));

  filters = {};
  filters.device_type = DeviceType{DeviceType::Model::Custom, "abc"};
  EXPECT_EQ(passing(devices, filters), (std::vector<std::size_t>{1}));
  filters.device_type = DeviceType{DeviceType::Model::Custom, "tv7"};  // a code as custom text is no model
  EXPECT_TRUE(passing(devices, filters).empty());
  // Models from the table carry an empty custom text, so Custom with "tv7" and Tv7 with no text
  // compare as different types.
  filters.device_type = DeviceType{DeviceType::Model::Tv7, {}};
  EXPECT_EQ(passing(devices, filters), (std::vector<std::size_t>{2}));

  filters = {};
  filters.resource_type = models::ResourceType::Heating;
  EXPECT_EQ(passing(devices, filters), (std::vector<std::size_t>{1}));
  filters.port = 5000;  // every set filter must pass
  EXPECT_TRUE(passing(devices, filters).empty());
}

TEST(DeviceSearch, FindsTheSearchedTextsCaseInsensitively) {
  // The device number is a JSON number, yet "102" finds 1024 as text. The street holds two spaces
  // in a row, which the two-space search matches because a search is not trimmed. The note is not
  // among the searched texts.
  auto device = client_device("Котельная №1", "10.1.1.1", R"({
    "device_number": 1024, "consumer": "ТОО Жылу", "address": "пр. Абая", "city": "Алматы",
    "street": "Толе би  12", "ip_address": "172.16.0.9", "note": "secret"})");
  device.serial_number = "SN-77";
  device.location = "Подвал";
  struct Case {
    const char* search;
    bool found;
  };
  const Case cases[] = {
      {"", true},        {"КОТЕЛЬНАЯ", true}, {"sn-77", true},         {"подВАЛ", true},
      {"102", true},     {"жылу", true},      {"абая", true},          {"алматы", true},
      {"  ", true},      {"172.16", true},    {"10.1.1", false},  // the connection's host is not searched
      {"secret", false}, {"tv7", false},      {"котельная №2", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(device_matches_search(device, c.search), c.found) << c.search;
    EXPECT_EQ(filtered({device}, {}, c.search).size(), c.found ? 1u : 0u) << c.search;
  }

  const std::vector devices{client_device("a b"), client_device("a  b")};
  EXPECT_EQ(filtered(devices, {}, "  "), (std::vector<std::size_t>{1}));
  EXPECT_EQ(filtered(devices, {}, "A"), (std::vector<std::size_t>{0, 1}));
}

TEST(DeviceListIndex, KeepsTheTextsOfEachDeviceApartAndItsOptions) {
  // A search text that would only match across two texts of one device, or two devices, finds nothing.
  const std::vector devices{client_device("ab", "10.0.0.1", R"({"consumer":"cd"})"), client_device("ef", "h")};
  // "bc" would need the end of "ab" and the start of "cd", and "cde" the texts of both devices.
  // The index keeps its texts in one string without separators, so the bounds of each text are
  // what prevents these matches.
  for (const char* search : {"bc", "abcd", "fe", "cde"}) EXPECT_TRUE(filtered(devices, {}, search).empty()) << search;
  EXPECT_EQ(filtered(devices, {}, "CD"), std::vector<std::size_t>{0});
  DeviceFilters filters;
  filters.host = "1h";  // the end of one address and the start of the next
  EXPECT_TRUE(filtered(devices, filters, "").empty());

  const DeviceListIndex index(devices);
  EXPECT_EQ(index.host_options(), (std::vector<std::string>{"10.0.0.1", "h"}));
  EXPECT_EQ(index.port_options(), std::vector<std::uint16_t>{502});
}

TEST(DeviceReadingStatus, NoDataPartialAndCompleteSplitTheDevicesAndErrorsCutAcross) {
  using models::testing::Counts;
  const Counts counts[] = {
      {.hourly = 24, .hourly_expected = 24, .daily = 1, .daily_expected = 1},  // complete
      {.hourly = 30, .hourly_expected = 24, .daily = 2, .daily_expected = 1},  // complete: above expected
      {.hourly = 24, .hourly_expected = 0, .daily = 1, .daily_expected = 1},   // partial: nothing expected
      {.monthly = 3},                                                          // partial: monthly only
      {.errors = 2},                                                           // no data, with errors
      {.hourly = 10, .hourly_expected = 744, .errors = 1},                     // partial, with errors
  };
  std::vector<models::Device> devices;
  models::ReadingStatusIndex statuses;
  for (std::uint32_t n = 0; n < std::size(counts); ++n) {
    // These devices share the name "d", so the id alone links a device to its status and must be
    // set before the status is stored under it.
    devices.push_back(client_device("d"));
    devices.back().id = models::testing::device_id(n);
    statuses[devices.back().id] = models::testing::status_of(devices.back().id, counts[n]);
  }
  // Position 6 has an id with no entry in the index, which has to count as no data just as zero
  // counts do.
  devices.push_back(client_device("no status"));
  devices.back().id = models::testing::device_id(99);

  // The first three lists split positions 0 to 6 without overlap or gap. WithErrors is a separate
  // question: position 4 also has no data, and position 5 is also partial.
  const std::pair<ReadingCompleteness, std::vector<std::size_t>> cases[] = {
      {ReadingCompleteness::Complete, {0, 1}},
      {ReadingCompleteness::Partial, {2, 3, 5}},
      {ReadingCompleteness::NoData, {4, 6}},
      {ReadingCompleteness::WithErrors, {4, 5}},
  };
  for (const auto& [filter, kept] : cases) {
    DeviceFilters filters;
    filters.reading_status_filter = filter;
    EXPECT_EQ(filtered(devices, filters, "", statuses), kept) << static_cast<int>(filter);
  }
  EXPECT_TRUE(device_reading_status(devices.back(), std::nullopt, {}));
  EXPECT_TRUE(device_reading_status(devices.back(), ReadingCompleteness::NoData, {}));
}

// Gives the fields values that differ from a default DeviceFilters, so a write to the wrong field
// breaks the equality checks below. A field added to DeviceFilters needs a value here too, or its
// accidental clearing goes unnoticed.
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
  // At least one digit is required, so "0" is a port while "" and "+" are not. The 20-digit text
  // would overflow even 64 bits; the reader must refuse it rather than wrap round into the valid
  // range.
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
    void (*apply)(DeviceFilters&, std::string_view);
    const char* text;
    DeviceFilters expected;
  };
  // Builds an expected value as the full set with one change, so a case also asserts that the
  // remaining fields kept their values.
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
    DeviceFilters filters = every_filter_set();
    c.apply(filters, c.text);
    EXPECT_EQ(filters, c.expected) << c.text;
  }
}

TEST(FilterActions, ClearingAllAlsoResetsTheSortOrder) {
  DeviceFilters filters = every_filter_set();
  clear_all_filters(filters);
  EXPECT_EQ(filters, DeviceFilters{});
  EXPECT_EQ(filters.sort_order, config::DeviceSortOrder::NameAsc);
}

TEST(FilterActions, EveryHostAndPortOptionIsAccepted) {
  using models::testing::client_device;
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
    ASSERT_TRUE(filters.port) << option.value;
    EXPECT_EQ(std::to_string(*filters.port), option.value);
  }
}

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
  // Hosts sort as text: digits come before ":" and ":" before letters, and ":5000" precedes ":502"
  // because "0" is below "2" at the fourth character. The device without an address adds no host.
  EXPECT_EQ(collect_host_options(devices), (std::vector<std::string>{"10.0.0.2", ":5000", ":502", "a.example"}));
  // Ports sort as numbers, so 502 comes before 5000, and 502 from several devices appears once.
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
