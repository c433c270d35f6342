/*
 * Checks which frames are accepted, the exact text and position of errors, and the conversion of a
 * log message to a journal line. Most tests build the same message with `type` first, with `data`
 * first and as an array, then pass the texts to deserialize. The key order matters because data
 * that comes before its code has to be buffered until the code is known, and that changes what is
 * accepted and how some errors are worded. Error texts are mostly compared in full, so rewording
 * one breaks tests here.
 */
#include "orvel_nuv/models/ws_server_message.h"

#include <gtest/gtest.h>

namespace orvel_nuv::models {
namespace {

using M = WsServerMessage;

constexpr std::string_view DEVICE = "67e55044-10b1-426f-9247-bb680e5fe0c8";
constexpr std::string_view SESSION = "0b7f3c2e-5d41-4a9b-8e6f-1c2d3e4f5a6b";

// Dereferences the parse result without a check, so the text must be a valid id.
json::Uuid uuid(std::string_view text) { return *json::Uuid::parse(text); }

// Adds quotes but escapes nothing, which is enough for codes and ids.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One message in three spellings. Tests loop over them where the outcome must agree and pick one
// by name where it depends on the order.
struct Frames {
  std::string type_first;
  std::string data_first;
  std::string array;
};

// The data is pasted in as it stands, so it must already be JSON text. Code `notification` with
// data `{}` gives `{"type":"notification","data":{}}`, `{"data":{},"type":"notification"}` and
// `["notification",{}]`.
Frames frames(std::string_view code, std::string_view data) {
  const std::string c = quoted(code);
  const std::string d(data);
  return {R"({"type":)" + c + R"(,"data":)" + d + "}", R"({"data":)" + d + R"(,"type":)" + c + "}",
          "[" + c + "," + d + "]"};
}

// Folds the result into one string, so that acceptance ("ok") and refusal can be expected in the
// same way. The message comes without its position, which ErrorsCarryTheirPosition checks.
std::string message_of(std::string_view text) {
  auto result = M::deserialize(text);
  return result ? std::string("ok") : result.error().message;
}

// Leaves out the optional `last_error`, so a successful read must give nullopt there.
std::string device_status_data() { return R"({"device_id":")" + std::string(DEVICE) + R"(","online":true})"; }

// Every kind, with data exercising its fields; each must read the same in all three forms.
TEST(WsServerMessageFrames, EveryKindReadsAlikeInBothKeyOrdersAndAsArray) {
  const std::string id = quoted(DEVICE);
  // The array form of the status: the device id, six numbers and a null, in the same order as the
  // initializer of reading_status below.
  const std::string status = "[" + id + ",1,24,2,3,0,0,null]";
  struct Case {
    std::string code;
    std::string data;
    M::Kind expected;
  };
  // The first case writes this instant as 10:00 at offset +0300, with a space and no colon, and
  // the second as 07:00Z. Both must equal this value, so the offset has to be applied: 10 - 3 = 7.
  Reading reading{uuid(DEVICE), *json::parse_rfc3339_relaxed("2024-01-31T07:00:00Z"), DataKind::Hourly,
                  {{"t1", 42, "°C", std::nullopt, std::nullopt}, {"e", 1.5, "kWh", 7, "x"}}, {}};
  DeviceReadingStatus reading_status{uuid(DEVICE), 1, 24, 2, 3, 0, 0, std::nullopt};
  // The frame gives `rule_id` as null and leaves `device_name` out; both must read as nullopt. Its
  // time of 12:00 at +03:00 is 09:00 UTC, and its progress id, in braces and upper case, must
  // equal SESSION.
  M::SchedulerLog log{*json::parse_rfc3339_relaxed("2024-05-01T09:00:00Z"),
                      std::nullopt,
                      "night",
                      uuid(DEVICE),
                      std::nullopt,
                      "reading",
                      NotificationLevel::Warning,
                      JournalProgress{"reading", 3, 10},
                      uuid(SESSION)};
  // Arrives as the array `["exchange",{...}]`, whereas the step_changed case uses an object with
  // `payload` ahead of `kind`, so the event is covered in both forms.
  PollProgressEvent exchange{PollProgressEvent::Exchange{7, "read", "01", "02", 15, std::nullopt}};
  // Besides covering the kinds, the cases vary the spelling inside the data: undeclared keys such
  // as `comment` and `source`, codes as plain strings or as `{"warning":null}`, and records as
  // objects or arrays. An empty `last_error` must stay an empty string and not become nullopt, and
  // `running_polls` takes the largest u64.
  const Case cases[] = {
      {"new_reading",
       R"({"device_id":)" + id + R"(,"timestamp":"2024-01-31 10:00:00+0300","data_type":"hourly",)"
           R"("values":[["t1",42,"°C"],{"name":"e","value":1.5,"unit":"kWh","raw_value":7,"text_value":"x"}],)"
           R"("status":{"ok":null},"comment":1})",
       reading},
      {"new_reading",
       "[" + id + R"(,"2024-01-31T07:00:00Z","hourly",[["t1",42,"°C"],["e",1.5,"kWh",7,"x"]],"ok"])", reading},
      {"device_status", R"({"last_error":null,"online":true,"device_id":)" + id + R"(,"x":{"y":[1]}})",
       M::DeviceStatus{uuid(DEVICE), true, std::nullopt}},
      {"device_status", R"({"device_id":)" + id + R"(,"online":false,"last_error":""})",
       M::DeviceStatus{uuid(DEVICE), false, ""}},
      {"poll_event", R"({"device_id":)" + id + R"(,"status":{"device_error":"no answer"}})",
       M::PollEvent{uuid(DEVICE), {PollStatus::Kind::DeviceError, "no answer"}}},
      {"poll_event", R"({"device_id":)" + id + R"(,"status":{"timeout":null}})",
       M::PollEvent{uuid(DEVICE), {PollStatus::Kind::Timeout, ""}}},
      {"poll_progress",
       R"({"device_id":)" + id + R"(,"session_id":")" + std::string(SESSION) +
           R"(","event":{"payload":"reading","kind":"step_changed"}})",
       M::PollProgress{uuid(DEVICE), uuid(SESSION), {PollStep::Reading}}},
      {"poll_progress",
       R"({"event":["exchange",{"sequence":7,"description":"read","request_hex":"01","response_hex":"02",)"
       R"("duration_ms":15,"error":null}],"session_id":")" + std::string(SESSION) + R"(","device_id":)" + id + "}",
       M::PollProgress{uuid(DEVICE), uuid(SESSION), exchange}},
      {"notification", R"({"message":"Новое устройство","level":{"warning":null},"source":5})",
       M::Notification{NotificationLevel::Warning, "Новое устройство"}},
      {"scheduler_status", R"({"state":"paused","active_rules":3,"running_polls":18446744073709551615})",
       M::SchedulerStatus{SchedulerState::Paused, 3, UINT64_MAX}},
      {"scheduler_log",
       R"({"timestamp":"2024-05-01 12:00:00+03:00","rule_id":null,"rule_name":"night","device_id":)" + id +
           R"(,"message":"reading","level":"warning","progress":["reading",3,10],)"
           R"("progress_id":"{0B7F3C2E-5D41-4A9B-8E6F-1C2D3E4F5A6B}"})",
       log},
      {"reading_status_updated", R"({"device_id":)" + id + R"(,"status":)" + status + "}",
       M::ReadingStatusUpdated{uuid(DEVICE), reading_status}},
  };
  for (const auto& c : cases) {
    const Frames f = frames(c.code, c.data);
    for (const std::string& frame : {f.type_first, f.data_first, f.array}) {
      auto read = M::deserialize(frame);
      // ASSERT and not EXPECT, because the next line dereferences the result. The streamed
      // read.error() is evaluated only when the check fails, so it is not touched on success.
      ASSERT_TRUE(read) << frame << "\n" << read.error().to_string();
      EXPECT_EQ(read->value, c.expected) << frame;
    }
  }
}

TEST(WsServerMessageFrames, OtherKeysAndTagObjectsAreAccepted) {
  const std::string data = device_status_data();
  const M::Kind expected = M::DeviceStatus{uuid(DEVICE), true, std::nullopt};
  // The first frame gives the code as an object holding null and puts undeclared keys before,
  // between and after the two real ones, with white space around the whole. In the second, a
  // `type` nested under `x` and the string "data" as a value must not be mistaken for the
  // envelope's own keys.
  for (const std::string& frame : {
           R"( {"a":1,"type":{"device_status":null},"b":[null,{}],"data":)" + data + R"(,"c":null} )" "\n",
           R"({"x":{"type":1},"data":)" + data + R"(,"y":"data","type":"device_status","z":-1.5})",
       }) {
    auto read = M::deserialize(frame);
    ASSERT_TRUE(read) << frame << "\n" << read.error().to_string();
    EXPECT_EQ(read->value, expected);
  }
}

// A lone surrogate under an undeclared key is skipped in every form; in the message it refuses.
TEST(WsServerMessageFrames, LoneSurrogateUnderAnUndeclaredKeyIsSkipped) {
  // One lone surrogate sits in a key and one in a value below `x`, so with `data` first both also
  // have to get through buffering.
  const Frames skipped = frames("notification", R"({"level":"info","message":"m","x":{"a\ud800b":"\udc00"}})");
  for (const std::string& frame : {skipped.type_first, skipped.data_first, skipped.array}) {
    auto read = M::deserialize(frame);
    ASSERT_TRUE(read) << frame << "\n" << read.error().to_string();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(read->value, (M::Kind{M::Notification{NotificationLevel::Info, "m"}}));
  }
  // This one is in the declared `message`, whose text has to be decoded, so skipping is no way out
  // and the three forms must report the same error.
  const Frames refused = frames("notification", R"({"level":"info","message":"m\udc00"})");
  for (const std::string& frame : {refused.type_first, refused.data_first, refused.array})
    EXPECT_EQ(message_of(frame), "lone leading surrogate in hex escape") << frame;
}

TEST(WsServerMessageFrames, EnvelopeErrors) {
  const std::string data = device_status_data();
  // Codes are matched with case, so `Device_Status` is unknown. The list follows the order of
  // CODES, and adding or moving a code there changes this text.
  const std::string unknown =
      "unknown variant `Device_Status`, expected one of `new_reading`, `device_status`, `poll_event`, "
      "`poll_progress`, `notification`, `scheduler_status`, `scheduler_log`, `reading_status_updated`";
  // A repeated key is refused even if the repeat is identical, and a second `data` is reported as
  // a duplicate before its value 1 can be judged. The array form takes exactly two elements: fewer
  // give "invalid length", a third gives "trailing characters". A number as the code is worded
  // differently by form: "expected value" under `type`, "expected variant identifier" in the
  // array. Struct data must be an object, so a device status sent as `[id,true]` is refused.
  const std::pair<std::string, std::string> cases[] = {
      {"", "EOF while parsing a value"},
      {"  ", "EOF while parsing a value"},
      {R"("device_status")", R"(invalid type: string "device_status", expected adjacently tagged enum WsServerMessage)"},
      {"5", "invalid type: integer `5`, expected adjacently tagged enum WsServerMessage"},
      {"null", "invalid type: null, expected adjacently tagged enum WsServerMessage"},
      {"{}", "missing field `type`"},
      {R"({"data":)" + data + "}", "missing field `type`"},
      {R"({"Type":"device_status","data":)" + data + "}", "missing field `type`"},
      {R"({"type":"device_status"})", "missing field `data`"},
      {R"({"type":"device_status","type":"device_status","data":)" + data + "}", "duplicate field `type`"},
      {R"({"type":"device_status","data":)" + data + R"(,"type":"device_status"})", "duplicate field `type`"},
      {R"({"data":)" + data + R"(,"data":)" + data + R"(,"type":"device_status"})", "duplicate field `data`"},
      {R"({"type":"device_status","data":)" + data + R"(,"data":1})", "duplicate field `data`"},
      {R"({"type":"Device_Status","data":)" + data + "}", unknown},
      {R"({"type":5,"data":)" + data + "}", "expected value"},
      {R"({"type":null,"data":)" + data + "}", "expected value"},
      {R"({"type":["device_status"],"data":)" + data + "}", "expected value"},
      {R"({"type":{"device_status":{}},"data":)" + data + "}", "invalid type: map, expected unit"},
      {R"({"type":{},"data":)" + data + "}", "expected value"},
      {R"({"type":{"device_status":null,"poll_event":null},"data":)" + data + "}", "expected value"},
      {"[]", "invalid length 0, expected adjacently tagged enum WsServerMessage"},
      {R"(["device_status"])", "invalid length 1, expected adjacently tagged enum WsServerMessage"},
      {R"(["device_status",)" + data + ",1]", "trailing characters"},
      {R"(["device_status",)" + data + ",]", "trailing comma"},
      {R"([{"device_status":null},)" + data + "]", "invalid type: map, expected variant identifier"},
      {R"([3,)" + data + "]", "invalid type: integer `3`, expected variant identifier"},
      {R"({"type":"device_status","data":null})",
       "invalid type: null, expected struct variant WsServerMessage::DeviceStatus"},
      {R"({"type":"device_status","data":[")" + std::string(DEVICE) + R"(",true]})",
       "invalid type: sequence, expected struct variant WsServerMessage::DeviceStatus"},
      {R"({"data":[1],"type":"scheduler_log"})",
       "invalid type: sequence, expected struct variant WsServerMessage::SchedulerLog"},
      {R"({"type":"device_status","data":)" + data + "} {}", "trailing characters"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of(text), message) << text;
}

// With `type` first an unknown code is reported before the data is looked at; with `data`
// first the data's syntax error comes first.
TEST(WsServerMessageFrames, FirstFaultDependsOnKeyOrder) {
  // Compares 22 characters, the length of "unknown variant `nope`", which leaves out the list of
  // known codes. The broken literal `tru` further on is not reached.
  EXPECT_EQ(message_of(R"({"type":"nope","data":{"a":tru}})").substr(0, 22), "unknown variant `nope`");
  // The same broken literal now comes before the code, so buffering the data fails on it and
  // `nope` is not reached.
  EXPECT_EQ(message_of(R"({"data":{"a":tru},"type":"nope"})"), "expected ident");
}

TEST(WsServerMessageFrames, DataErrorsOfEachKind) {
  const std::string id = quoted(DEVICE);
  struct Case {
    std::string code;
    std::string data;
    std::string message;
  };
  // Faults inside the data. The bare string "device_error" is refused because that status carries
  // a text, and `3.0` is refused for a u64 although it is whole. The total 4294967296 is 2^32, one
  // more than a u32 holds.
  const Case cases[] = {
      {"device_status", "{}", "missing field `device_id`"},
      {"device_status", R"({"device_id":)" + id + "}", "missing field `online`"},
      {"device_status", R"({"device_id":)" + id + R"(,"device_id":)" + id + R"(,"online":true})",
       "duplicate field `device_id`"},
      {"device_status", R"({"device_id":)" + id + R"(,"online":1})", "invalid type: integer `1`, expected a boolean"},
      {"device_status", R"({"device_id":)" + id + R"(,"online":"true"})",
       R"(invalid type: string "true", expected a boolean)"},
      {"device_status", R"({"device_id":5,"online":true})", "invalid type: integer `5`, expected a formatted UUID string"},
      {"device_status", R"({"device_id":)" + id + R"(,"online":true,"last_error":3})",
       "invalid type: integer `3`, expected a string"},
      {"poll_event", R"({"device_id":)" + id + "}", "missing field `status`"},
      {"poll_event", R"({"device_id":)" + id + R"(,"status":"device_error"})",
       "invalid type: unit variant, expected newtype variant"},
      {"poll_event", R"({"device_id":)" + id + R"(,"status":"lost"})",
       "unknown variant `lost`, expected one of `ok`, `timeout`, `crc_error`, `connection_error`, `device_error`"},
      {"new_reading", R"({"device_id":)" + id + R"(,"timestamp":1714557600000,"data_type":"hourly","values":[],"status":"ok"})",
       "invalid type: integer `1714557600000`, expected an RFC 3339 formatted date and time string"},
      {"new_reading", R"({"device_id":)" + id + R"(,"timestamp":"2024-01-31T07:00:00Z","data_type":"hourly_archive","values":[],"status":"ok"})",
       "unknown variant `hourly_archive`, expected one of `current`, `hourly`, `daily`, `monthly`, `archive`, "
       "`integral`, `emergency_daily`, `events`, `protected_journal`"},
      {"poll_progress", R"({"device_id":)" + id + R"(,"event":["log_line","x"]})", "missing field `session_id`"},
      {"poll_progress", R"({"device_id":)" + id + R"(,"session_id":)" + id + R"(,"event":{"kind":"finished"}})",
       "missing field `payload`"},
      {"notification", "{}", "missing field `level`"},
      {"notification", R"({"level":"info"})", "missing field `message`"},
      {"notification", R"({"level":"Warning","message":"m"})",
       "unknown variant `Warning`, expected one of `info`, `warning`, `error`"},
      {"scheduler_status", R"({"active_rules":3,"running_polls":0})", "missing field `state`"},
      {"scheduler_status", R"({"state":"paused","active_rules":3.0,"running_polls":0})",
       "invalid type: floating point `3.0`, expected u64"},
      {"scheduler_status", R"({"state":"paused","active_rules":-1,"running_polls":0})",
       "invalid value: integer `-1`, expected u64"},
      {"scheduler_log", R"({})", "missing field `timestamp`"},
      {"scheduler_log", R"({"timestamp":"2024-05-01T10:00:00Z","message":"m","level":"info","progress":{"phase":"p","current":1,"total":4294967296}})",
       "invalid value: integer `4294967296`, expected u32"},
      {"reading_status_updated", R"({"device_id":)" + id + R"(,"status":[)" + id + ",1,2,3,4,5,6]}",
       "invalid length 7, expected struct DeviceReadingStatus with 8 elements"},
  };
  for (const auto& [code, data, message] : cases) {
    // These faults must read alike in both key orders, so a case whose wording depends on
    // buffering belongs in the next test instead.
    const Frames f = frames(code, data);
    EXPECT_EQ(message_of(f.type_first), message) << f.type_first;
    EXPECT_EQ(message_of(f.data_first), message) << f.data_first;
  }
}

// Only a buffered code may carry an empty object in place of `null`; the malformed code
// objects are worded differently on the two roads.
TEST(WsServerMessageFrames, CodeObjectsDifferOnlyWhereDataIsBuffered) {
  const std::string id = quoted(DEVICE);
  const Frames empty = frames("poll_event", R"({"device_id":)" + id + R"(,"status":{"ok":{}}})");
  // In the array the code also comes before the data, so the data is read directly and the error
  // matches that of `type` first.
  EXPECT_EQ(message_of(empty.type_first), "invalid type: map, expected unit");
  EXPECT_EQ(message_of(empty.array), "invalid type: map, expected unit");
  EXPECT_EQ(message_of(empty.data_first), "ok");
  // The same rule for a code deeper in another kind: the direct read wants null after `warning`,
  // the buffered one takes `{}`.
  const Frames level = frames("notification", R"({"level":{"warning":{}},"message":"m"})");
  EXPECT_EQ(message_of(level.type_first), "invalid type: map, expected unit");
  EXPECT_EQ(message_of(level.data_first), "ok");
  // With two keys the direct read gives the general "expected value", while the buffered read has
  // the whole map at hand and names the single key it wants.
  const Frames two = frames("scheduler_status", R"({"state":{"stopped":null,"paused":null},"active_rules":0,"running_polls":0})");
  EXPECT_EQ(message_of(two.type_first), "expected value");
  EXPECT_EQ(message_of(two.data_first), "invalid value: map, expected map with a single key");
  // A number in place of a code is refused on both roads; only the buffered read names the type it
  // found.
  const Frames number = frames("poll_event", R"({"device_id":)" + id + R"(,"status":5})");
  EXPECT_EQ(message_of(number.type_first), "expected value");
  EXPECT_EQ(message_of(number.data_first), "invalid type: integer `5`, expected string or map");
}

TEST(WsServerMessageFrames, ErrorsCarryTheirPosition) {
  auto read = M::deserialize("{\"type\":\"device_status\",\n\"data\":{\"online\":true}}");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().to_string(), "missing field `device_id` at line 2 column 22");
}

TEST(WsServerMessageFrames, PushedLogLineBecomesJournalLine) {
  M::SchedulerLog log;
  // Set although a journal entry has no member for it; the fields checked below must come through
  // unaffected.
  log.rule_id = uuid(SESSION);
  log.rule_name = "night";
  log.message = "m";
  // Differs from the default Info, so a conversion that lost the level would be noticed.
  log.level = NotificationLevel::Error;
  const SchedulerLogEntry line = to_journal_line(log);
  EXPECT_EQ(line.rule_name, "night");
  EXPECT_EQ(line.level, NotificationLevel::Error);
  EXPECT_EQ(line.message, "m");
}

}  // namespace
}  // namespace orvel_nuv::models
