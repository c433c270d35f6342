/*
 * Checks that progress events read alike from JSON text and from a buffered value, that malformed
 * events fail with exact messages, and that code lookups accept only exact codes. The first two
 * tests are tables whose rows go through both readers. One failure row differs between the readers
 * and is compared on its own.
 */
#include "orvel_nuv/models/poll_progress.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using E = PollProgressEvent;
using testing::buffered_message_of;
using testing::message_of;

TEST(PollProgressEvents, ReadOnBothRoads) {
  // The rows cover the tag before and after the payload, the array form, a code written as a map
  // with null, an ignored extra key `n`, and the largest u32, 4294967295. With the payload first,
  // its type is not known until the tag has been read.
  const std::pair<std::string_view, E> cases[] = {
      {R"({"payload":"reading","kind":"step_changed"})", {PollStep::Reading}},
      {R"({"kind":"step_changed","payload":"reading"})", {PollStep::Reading}},
      {R"(["step_changed",{"done":null}])", {PollStep::Done}},
      {R"({"kind":"log_line","payload":"line","n":5})", {std::string("line")}},
      {R"(["log_line","line"])", {std::string("line")}},
      {R"({"kind":"exchange","payload":{"duration_ms":1,"response_hex":"b","request_hex":"a","description":"d","sequence":4294967295}})",
       {E::Exchange{4294967295u, "d", "a", "b", 1, std::nullopt}}},
      {R"({"kind":"exchange","payload":{"sequence":1,"description":"d","request_hex":"a","response_hex":"b","duration_ms":1,"error":"crc"}})",
       {E::Exchange{1, "d", "a", "b", 1, "crc"}}},
      {R"({"kind":{"failed":null},"payload":{"error":"no answer"}})", {E::Failed{"no answer"}}},
      {R"({"payload":{"readings_count":3,"total_duration_ms":900},"kind":"finished"})", {E::Finished{3, 900}}},
      {R"({"kind":"duplicate_found","payload":{"count":0}})", {E::DuplicateFound{0}}},
  };
  for (const auto& [text, expected] : cases) {
    auto direct = json::from_text<E>(text);
    // Stops the test before the result is dereferenced, since a failed read holds no event.
    ASSERT_TRUE(direct) << text << ": " << direct.error().to_string();
    EXPECT_EQ(*direct, expected) << text;
    auto buffered = testing::from_buffered<E>(text);
    ASSERT_TRUE(buffered) << text << ": " << buffered.error().to_string();
    EXPECT_EQ(*buffered, expected) << text;
  }
}

TEST(PollProgressEvents, Failures) {
  // 4294967296 is one more than a u32 holds. The row with only `"sequence":-1` reports the bad
  // number and not the absent keys, because a value is checked when it is read and missing keys
  // only at the end. An exchange payload must be an object, so the array with all six values fails
  // too.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"kind":"finished"})", "missing field `payload`"},
      {R"({"payload":1})", "missing field `kind`"},
      {R"({"kind":"log_line","payload":"a","kind":"log_line"})", "duplicate field `kind`"},
      {R"({"kind":"log_line","payload":"a","payload":"b"})", "duplicate field `payload`"},
      {R"(["log_line"])", "invalid length 1, expected adjacently tagged enum PollProgressEvent"},
      {R"(["log_line","a","b"])", "trailing characters"},
      {R"("log_line")", R"(invalid type: string "log_line", expected adjacently tagged enum PollProgressEvent)"},
      {R"({"kind":"restarted","payload":1})",
       "unknown variant `restarted`, expected one of `step_changed`, `log_line`, `exchange`, `finished`, `failed`, "
       "`duplicate_found`"},
      {R"({"kind":"step_changed","payload":"waiting"})",
       "unknown variant `waiting`, expected one of `connecting`, `identifying`, `reading`, `done`, `error`"},
      {R"({"kind":"exchange","payload":[1,"d","a","b",1,null]})",
       "invalid type: sequence, expected struct variant PollProgressEvent::Exchange"},
      {R"({"kind":"exchange","payload":{"sequence":4294967296,"description":"d","request_hex":"a","response_hex":"b","duration_ms":1}})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"exchange","payload":{"sequence":-1}})", "invalid value: integer `-1`, expected u32"},
      {R"({"kind":"exchange","payload":{"sequence":1,"description":"d","request_hex":"a","response_hex":"b","duration_ms":1.5}})",
       "invalid type: floating point `1.5`, expected u64"},
      {R"({"kind":"exchange","payload":{"sequence":1}})", "missing field `description`"},
      {R"({"kind":"failed","payload":{"error":null}})", "invalid type: null, expected a string"},
      {R"({"kind":"finished","payload":null})", "invalid type: null, expected struct variant PollProgressEvent::Finished"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(message_of<E>(text), message) << text;
    // With three elements the readers notice the surplus differently: the direct one meets more
    // text where the array should close, while the buffered one already knows the length is 3. The
    // buffered message is therefore checked after the loop.
    if (text != R"(["log_line","a","b"])") {
      EXPECT_EQ(buffered_message_of<E>(text), message) << text;
    }
  }
  EXPECT_EQ(buffered_message_of<E>(R"(["log_line","a","b"])"), "invalid length 3, expected 2 elements in sequence");
}

// Lookups compare the whole text with case, so "Reading" and the shortened "step" find nothing.
TEST(PollProgressEvents, CodeLookups) {
  EXPECT_EQ(poll_step_from_code("identifying"), PollStep::Identifying);
  EXPECT_EQ(poll_step_from_code("Reading"), std::nullopt);
  EXPECT_EQ(poll_event_kind_from_code("duplicate_found"), 5u);
  EXPECT_EQ(poll_event_kind_from_code("step"), std::nullopt);
}

}  // namespace
}  // namespace orvel_nuv::models
