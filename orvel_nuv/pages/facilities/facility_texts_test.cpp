/*
 * Checks the search and the texts of a facility on small hand-made lists, with no page or server.
 * Tables of cases cover the search; the other tests go through full, partial and missing input,
 * with a dash expected where nothing can be shown.
 */
#include "orvel_nuv/pages/facilities/facility_texts.h"

#include <gtest/gtest.h>

namespace orvel_nuv::pages::facilities {
namespace {

// The result of parse is dereferenced unchecked, so the text has to be a valid UUID.
json::Uuid uuid(std::string_view text) { return *json::Uuid::parse(text); }

models::Facility facility(std::string name, std::string city, std::string address) {
  models::Facility f;
  f.name = std::move(name);
  f.city = std::move(city);
  f.address = std::move(address);
  return f;
}

TEST(FacilityTexts, TheSearchIgnoresCaseInEveryFieldAndKeepsTheListOrder) {
  const std::vector<models::Facility> list{facility("Котельная", "алматы", "ул. Абая, 10"),
                                           facility("School", "Astana", "Satpayev 3"),
                                           facility("Склад", "", "пр. Достык, 5")};
  // The query "а" is the Cyrillic letter: it finds positions 0 and 2 but not "Astana", whose
  // letters are Latin. "АЛМАТЫ" against the stored "алматы" shows that case is ignored outside
  // ASCII too.
  const struct {
    std::string_view query;
    std::vector<std::size_t> shown;
  } cases[] = {{"", {0, 1, 2}},       {"АЛМАТЫ", {0}},  {"school", {1}},
               {"достык", {2}},       {"а", {0, 2}}, {"nowhere", {}}};
  for (const auto& c : cases) EXPECT_EQ(filter_facilities(list, c.query), c.shown) << c.query;
}

TEST(FacilityTexts, OnlyKnownDevicesAreCountedAndNamed) {
  std::vector<models::Device> devices(2);
  devices[0].id = uuid("00000000-0000-4000-8000-000000000001");
  devices[0].name = "Карат №1";
  devices[1].id = uuid("00000000-0000-4000-8000-000000000002");
  devices[1].name = "СКС №2";
  models::Facility f;
  EXPECT_EQ(linked_device_count(f, devices), 0u);
  EXPECT_EQ(linked_device_names(f, devices), "\u2014");
  // The links run second device, unknown id, first device. The count is 2, and the names follow
  // this order rather than that of the device list.
  f.linked_device_ids = {devices[1].id, uuid("00000000-0000-4000-8000-000000000009"), devices[0].id};
  EXPECT_EQ(linked_device_count(f, devices), 2u);
  EXPECT_EQ(linked_device_names(f, devices), "СКС №2, Карат №1");
  // A facility with only unknown links reads the same as one with no links.
  f.linked_device_ids = {uuid("00000000-0000-4000-8000-000000000009")};
  EXPECT_EQ(linked_device_names(f, devices), "\u2014");
}

TEST(FacilityTexts, AddressLinesAndCoordinates) {
  EXPECT_EQ(address_line("Алматы", "ул. Абая, 10"), "Алматы, ул. Абая, 10");
  EXPECT_EQ(address_line("", "ул. Абая, 10"), "ул. Абая, 10");
  EXPECT_EQ(address_line("Алматы", ""), "Алматы");
  EXPECT_EQ(address_line("", ""), "\u2014");
  // Four places round 51.123456 up to 51.1235 and pad 63.0 with zeros.
  EXPECT_EQ(coordinates_text(51.123456, 63.0, 4), "51.1235, 63.0000");
  EXPECT_EQ(coordinates_text(51.123456, 71.987654, 6), "51.123456, 71.987654");
  // One coordinate without the other is not shown.
  EXPECT_EQ(coordinates_text(51.1, std::nullopt, 4), "\u2014");
  EXPECT_EQ(coordinates_text(std::nullopt, std::nullopt, 6), "\u2014");
}

}  // namespace
}  // namespace orvel_nuv::pages::facilities
