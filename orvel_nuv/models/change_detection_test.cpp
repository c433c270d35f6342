// Signals skip a write whose value equals the stored one; these cases pin down that equality.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/event_log.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "orvel_nuv/models/protocol_log.h"
#include "orvel_nuv/models/reading_override.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::models {
namespace {

// Both helpers dereference the parse result unchecked, so they must be given valid text.
json::Uuid uuid(std::string_view text) { return *json::Uuid::parse(text); }
json::Value value(std::string_view text) { return *json::from_text<json::Value>(text); }

// Only the name varies, so two calls with the same name give equal devices.
Device device(std::string name) {
  Device d;
  d.id = uuid("67e55044-10b1-426f-9247-bb680e5fe0c8");
  d.name = std::move(name);
  d.connection = ClientConnection{"10.0.0.1", 502};
  return d;
}

// One edit of a base value, and whether the edited copy must still equal it.
template <typename T>
struct Case {
  std::string_view what;
  std::function<void(T&)> change;
  bool equal;
};

template <typename T>
void expect_cases(const T& base, std::initializer_list<Case<T>> cases) {
  for (const auto& c : cases) {
    // A fresh copy for each case keeps earlier edits from piling up; both operand orders are then
    // tried because equality must be symmetric.
    T changed = base;
    c.change(changed);
    EXPECT_EQ(changed == base, c.equal) << c.what;
    EXPECT_EQ(base == changed, c.equal) << c.what;
  }
}

TEST(ChangeDetection, DeviceLists) {
  const std::vector<Device> base{device("a"), device("b")};
  // The two devices differ only in name, so the swap is seen through that alone. Moving from a
  // client to a server connection is a change even though the number stays 502, and an empty
  // serial number is not the same as none.
  expect_cases<std::vector<Device>>(
      base, {
                {"same devices", [](auto&) {}, true},
                {"other order", [](auto& l) { std::swap(l[0], l[1]); }, false},
                {"trailing space", [](auto& l) { l[1].name += " "; }, false},
                {"other port", [](auto& l) { l[0].connection = ClientConnection{"10.0.0.1", 503}; }, false},
                {"other alternative", [](auto& l) { l[0].connection = ServerConnection{502}; }, false},
                {"custom text", [](auto& l) { l[0].device_type = {DeviceType::Model::Custom, "x"}; }, false},
                {"absent vs empty serial", [](auto& l) { l[0].serial_number = ""; }, false},
                {"created one nanosecond later", [](auto& l) { l[0].created_at.nanos += 1; }, false},
                {"shorter list", [](auto& l) { l.pop_back(); }, false},
            });
  EXPECT_EQ(std::vector<Device>{}, std::vector<Device>{});
}

TEST(ChangeDetection, JsonValuesCompareByKindAndValue) {
  // Integers and floating numbers are separate kinds, so 1 differs from 1.0, while 1e2 is floating
  // and equals 100.0. Array order counts, object member order does not.
  const std::tuple<std::string_view, std::string_view, bool> cases[] = {
      {"1", "1", true},
      {"1", "1.0", false},
      {"1.0", "1.00", true},
      {"1e2", "100.0", true},
      {"-1", "-1", true},
      {"-1", "-1.0", false},
      {"[1,2]", "[2,1]", false},
      {R"({"a":1,"b":[null,true]})", R"({"b":[null,true],"a":1})", true},
      {R"({"a":1})", R"({"a":1,"b":2})", false},
      {R"({"a":1})", R"({"b":1})", false},
      {R"("x")", R"("X")", false},
      {"null", "null", true},
  };
  for (const auto& [a, b, equal] : cases) EXPECT_EQ(value(a) == value(b), equal) << a << " vs " << b;

  // Members entered in other orders, as the device pages build them, are still equal.
  const json::Value built(json::Value::Object{{"b", json::Value(true)}, {"a", json::Value("x")}});
  EXPECT_EQ(built, value(R"({"a":"x","b":true})"));
  Device a = device("d");
  Device b = device("d");
  a.metadata = {{"k", value("1")}, {"m", value("[1]")}};
  b.metadata = {{"m", value("[1]")}, {"k", value("1")}};
  EXPECT_EQ(a, b);
  // The number kind matters inside metadata too: 1 becomes 1.0 and the device counts as changed.
  b.metadata["k"] = value("1.0");
  EXPECT_NE(a, b);
}

TEST(ChangeDetection, FloatingValuesAreIeeeEqual) {
  Facility f;
  expect_cases<Facility>(f, {
                                {"lat 0.0 against none", [](auto& x) { x.lat = 0.0; }, false},
                                {"linked device", [](auto& x) { x.linked_device_ids.emplace_back(); }, false},
                            });
  Facility zero;
  zero.lat = 0.0;
  Facility negative;
  // 0.0 and -0.0 have different bits but compare equal, so a write that only flips the sign of
  // zero is skipped.
  negative.lat = -0.0;
  EXPECT_EQ(zero, negative);
  Facility nan;
  // NaN is unequal to itself, so a record holding it is never skipped as unchanged.
  nan.lat = NAN;
  EXPECT_NE(nan, nan);

  ReadingOverride o;
  ReadingOverride p;
  p.override_value = -0.0;
  // Equality here also needs override_value to start at zero.
  EXPECT_EQ(o, p);
}

TEST(ChangeDetection, NestedRecordsAndTaggedValues) {
  // The edits lie below the top level, in a list entry and in the message of a status, and must
  // still make the whole log unequal.
  ProtocolLog log;
  log.log_lines = {{1, "a"}};
  log.result_status = {PollStatus::Kind::DeviceError, "e1"};
  expect_cases<ProtocolLog>(log, {
                                     {"log line text", [](auto& l) { l.log_lines[0].text = "b"; }, false},
                                     {"device error text", [](auto& l) { l.result_status.message = "e2"; }, false},
                                 });
  PollSchedule rule;
  rule.poll_period = {PollPeriod::LastNDays{7}};
  // In the last case emplace creates an empty list where there was none, and the two states
  // differ.
  expect_cases<PollSchedule>(rule, {
                                       {"days 8", [](auto& r) { r.poll_period = {PollPeriod::LastNDays{8}}; }, false},
                                       {"current month", [](auto& r) { r.poll_period = {}; }, false},
                                       {"empty data kinds", [](auto& r) { r.data_types.emplace(); }, false},
                                   });
  EventLog entry;
  // Details are compared as JSON values, not as text, so the two member orders match.
  entry.details = value(R"({"a":1,"b":2})");
  expect_cases<EventLog>(entry, {
                                    {"members reordered", [](auto& e) { e.details = value(R"({"b":2,"a":1})"); }, true},
                                    {"no details", [](auto& e) { e.details.reset(); }, false},
                                });
}

TEST(ChangeDetection, ReadingStatusIndex) {
  DeviceReadingStatus a;
  a.device_id = uuid("67e55044-10b1-426f-9247-bb680e5fe0c8");
  a.hourly_count = 3;
  DeviceReadingStatus b;
  b.device_id = uuid("0b7f3c2e-5d41-4a9b-8e6f-1c2d3e4f5a6b");
  DeviceReadingStatus a_later = a;
  a_later.hourly_count = 4;

  // Device a comes twice: the later record replaces the first, leaving two entries and a count of
  // 4.
  const ReadingStatusIndex index = build_reading_status_index({a, b, a_later});
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index.at(a.device_id).hourly_count, 4u);
  // Neither the input order nor the replaced record leaves a trace in the index.
  EXPECT_EQ(build_reading_status_index({b, a_later}), index);
  DeviceReadingStatus read_at = b;
  // A default time is still a present value, so it differs from none.
  read_at.last_reading_at = json::DateTime{};
  EXPECT_NE(build_reading_status_index({a_later, read_at}), index);
  EXPECT_EQ(build_reading_status_index({}), ReadingStatusIndex{});
}

}  // namespace
}  // namespace orvel_nuv::models
