/*
 * Runs the filter actions on real signals and checks both the stored filters and how often a
 * dependent effect runs. The first two tests start from filters that are mostly set, so that a
 * field wrongly cleared or wrongly kept shows up; the last starts from default filters to show
 * that a change without effect stays silent.
 */
#include "orvel_nuv/pages/devices/list/list_actions.h"

#include <gtest/gtest.h>

#include <string>

#include "qelt2/signal/effect.h"

namespace orvel_nuv::pages::devices {
namespace {

using config::ConnectionKind;
using config::DeviceFilters;
using config::DeviceSortOrder;
using config::ReadingCompleteness;

// Leaves only the device type unset among the filters that the actions edit.
DeviceFilters some_filters() {
  DeviceFilters f;
  f.resource_type = models::ResourceType::Heating;
  f.host = "10.0.0.1";
  f.port = 5000;
  f.connection_filter = ConnectionKind::Server;
  f.reading_status_filter = ReadingCompleteness::Partial;
  f.sort_order = DeviceSortOrder::ReadingComplete;
  return f;
}

TEST(DeviceFilterChoices, TheEmptyChoiceUnsetsAndAnUnknownOneKeepsTheField) {
  // Every row sends one choice to all three drop-down actions. A code belongs to one field and is
  // unknown to the other two, so "client" changes the connection and keeps Partial and
  // ReadingComplete. The last row is a word that is no code, so it changes nothing.
  const struct {
    std::string choice;
    std::optional<ConnectionKind> connection;
    std::optional<ReadingCompleteness> status;
    DeviceSortOrder sort;
  } table[] = {
      {"", std::nullopt, std::nullopt, DeviceSortOrder::ReadingComplete},
      {"client", ConnectionKind::Client, ReadingCompleteness::Partial, DeviceSortOrder::ReadingComplete},
      {"with_errors", ConnectionKind::Server, ReadingCompleteness::WithErrors, DeviceSortOrder::ReadingComplete},
      {"errors_desc", ConnectionKind::Server, ReadingCompleteness::Partial, DeviceSortOrder::ErrorsDesc},
      {"Клиент", ConnectionKind::Server, ReadingCompleteness::Partial, DeviceSortOrder::ReadingComplete},
  };
  for (const auto& c : table) {
    FiltersSignal filters(some_filters());
    apply_connection_filter_choice(filters, c.choice);
    apply_reading_status_filter_choice(filters, c.choice);
    apply_sort_order_choice(filters, c.choice);
    const DeviceFilters got = filters.get_untracked();
    EXPECT_EQ(got.connection_filter, c.connection) << c.choice;
    EXPECT_EQ(got.reading_status_filter, c.status) << c.choice;
    EXPECT_EQ(got.sort_order, c.sort) << c.choice;
    EXPECT_EQ(got.host, "10.0.0.1") << c.choice;
  }
}

TEST(DeviceFilterActions, EachChangesItsFieldOnlyAndClearAllResetsTheSortToo) {
  FiltersSignal filters(some_filters());
  clear_host_filter(filters);
  // Comparing whole structs after repeating the edit by hand proves that no other field moved.
  DeviceFilters expected = some_filters();
  expected.host.reset();
  EXPECT_EQ(filters.get_untracked(), expected);
  set_resource_filter(filters, std::nullopt);
  clear_port_filter(filters);
  expected.resource_type.reset();
  expected.port.reset();
  EXPECT_EQ(filters.get_untracked(), expected);
  clear_all_filters(filters);
  EXPECT_EQ(filters.get_untracked(), DeviceFilters{});
}

TEST(DeviceFilterActions, ClearingAnUnsetFilterNotifiesNobody) {
  FiltersSignal filters(DeviceFilters{});
  int runs = 0;
  // Creating the effect runs it once, and its get() subscribes it to the filters.
  qelt2::signal::create_effect([&] {
    filters.get();
    ++runs;
  });
  clear_device_type_filter(filters);
  clear_reading_status_filter(filters);
  clear_connection_filter(filters);
  // Flushing is needed before counting, otherwise a run scheduled by one of the clears would go
  // unnoticed. The count stays at 1 because the clears store a value equal to the old one.
  qelt2::signal::run_pending_effects();
  EXPECT_EQ(runs, 1);
  apply_host_filter_text(filters, "10.0.0.2");
  qelt2::signal::run_pending_effects();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
