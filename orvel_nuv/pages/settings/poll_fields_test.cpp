/*
 * Drives the table only through its function pointers, as the settings card does. One test feeds
 * awkward numbers to single rows, the other checks that no setter touches a neighbour's field.
 */
#include "orvel_nuv/pages/settings/poll_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvel_nuv::pages::settings {
namespace {

const PollField& field(std::string_view key) {
  for (const PollField& f : POLL_FIELDS)
    if (f.label_key == key) return f;
  // An unknown key is recorded as a failure, and the first row is returned so that the caller
  // still has a valid reference.
  ADD_FAILURE() << key;
  return POLL_FIELDS[0];
}

TEST(PollFields, EnteredNumbersAreTruncatedAndSaturatedAtTheFieldsWidth) {
  const double nan = std::nan("");
  struct Case {
    std::string_view key;
    double entered;
    // Held as a double because the getter returns one: the largest 64-bit value and its literal
    // both round to 2^64 and compare equal.
    double stored;
  } cases[] = {
      {"settings.read_retries", -3, 0},
      {"settings.read_retries", nan, 0},
      {"settings.read_retries", 7.9, 7},
      {"settings.connect_retries", 1e12, 4294967295.0},
      {"settings.connect_timeout", 1e30, 18446744073709551615.0},
      {"settings.response_timeout", 600.5, 600},
      {"settings.assembly_timeout", -0.5, 0},
      {"settings.expected_records_per_day", 48, 48},
      {"settings.poll.traffic_period", 0, 1},
      {"settings.poll.traffic_period", nan, 1},
      {"settings.poll.traffic_period", 720, 720},
  };
  for (const Case& c : cases) {
    models::PollConfig config;
    field(c.key).set(config, c.entered);
    EXPECT_EQ(field(c.key).value(config), c.stored) << c.key << " " << c.entered;
  }
}

TEST(PollFields, TheRowsComeInTheConfigurationsOrderAndEachEditsOnlyItsOwnField) {
  models::PollConfig config;
  // Starting from false makes the later write of 1 a real change, whatever the default is.
  config.overwrite_existing = false;
  for (std::size_t i = 0; i < POLL_FIELDS.size(); ++i) {
    models::PollConfig edited = config;
    POLL_FIELDS[i].set(edited, POLL_FIELDS[i].checkbox ? 1 : POLL_FIELDS[i].max);
    EXPECT_NE(edited, config) << i;
    for (std::size_t j = 0; j < POLL_FIELDS.size(); ++j) {
      if (j == i) continue;
      EXPECT_EQ(POLL_FIELDS[j].value(edited), POLL_FIELDS[j].value(config)) << i << " " << j;
    }
  }
  EXPECT_TRUE(POLL_FIELDS[5].checkbox);
  EXPECT_EQ(POLL_FIELDS[2].label_key, "settings.connect_timeout");
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
