/*
 * Checks how records and free-form values are read from JSON text and written back, using one
 * small record type with a field table. Most tests run tables of inputs through helpers that turn
 * an outcome into a string, so acceptance and exact error text are compared alike. Reading takes
 * two roads: straight from text with from_text, or through a buffered Value with read_value and
 * from_value. Several tests send the same input down both roads and expect the same outcome, with
 * a line and column only on the text road. The last tests cover shortened messages, underflow and
 * the buffer behind list reading.
 */
#include "orvel_nuv/json/record.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/core/utf8.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::json {
namespace {

// The record under test. Its fields cover a required key and the Default, Optional and
// OptionalDefault presences, and its narrow integer types give the range checks something to
// refuse: 256 does not fit level.
struct Sample {
  std::string name;
  // The non-zero default makes a missing key visible: {"name":"a"} leaves 7 here, while an
  // explicit "count":0 must give 0.
  std::uint32_t count = 7;
  std::optional<std::string> note;
  std::optional<std::uint8_t> level;
  std::vector<std::string> tags;

  // Lets a test compare whole records at once, including the result of one road against the other.
  bool operator==(const Sample&) const = default;
  static const RecordTable<Sample>& json_table();
};

// The order of the fields is part of the format: the array form is matched by position, so
// ["a",1,null,2,["t"]] fills name, count, note, level and tags in turn, and the writer emits keys
// in the same order. The table is returned by reference, so it needs static storage.
const RecordTable<Sample>& Sample::json_table() {
  static constexpr Field<Sample> FIELDS[] = {
      field<&Sample::name>("name"),
      field<&Sample::count>("count", Presence::Default),
      field<&Sample::note>("note", Presence::Optional),
      field<&Sample::level>("level", Presence::OptionalDefault),
      field<&Sample::tags>("tags", Presence::Default),
  };
  // The first argument is quoted in messages such as "expected struct Sample"; changing it breaks
  // the expected texts below.
  static constexpr RecordTable<Sample> TABLE{"struct Sample", FIELDS};
  return TABLE;
}

// Gives "ok" or the full message with its position, so one table can hold expected outcomes as
// plain strings.
std::string error_of(std::string_view text) {
  auto result = from_text<Sample>(text);
  return result ? std::string("ok") : result.error().to_string();
}

// The buffered counterpart of error_of. The first read only proves that the text is a well-formed
// free-form value; the record is then built from a second buffer.
std::string value_error_of(std::string_view text) {
  auto buffered = from_text<Value>(text);
  if (!buffered) return "bad buffer";
  // This buffer is filled with ObjectKeys::AsReceived because a sorted read merges equal keys:
  // {"name":"a","name":"b"} would arrive with one name and the duplicate could not be reported.
  // The result of the read can be dropped since the same text has just been read.
  Value raw;
  Reader reader(text);
  (void)read_value(reader, raw, ObjectKeys::AsReceived);
  auto result = from_value<Sample>(raw);
  return result ? std::string("ok") : result.error().to_string();
}

// Only name is given at first, so every other field must settle by its presence: count keeps 7,
// note and level stay empty, tags is an empty list. The second text lists the keys in reverse
// order and gives note as null, which reads as no value.
TEST(RecordReading, ObjectFormSettlesMissingKeysByPresence) {
  auto sample = from_text<Sample>(R"({"name":"a"})");
  ASSERT_TRUE(sample);
  EXPECT_EQ(*sample, (Sample{"a", 7, std::nullopt, std::nullopt, {}}));
  auto full = from_text<Sample>(R"({"tags":["x"],"level":3,"note":null,"count":1,"name":"b"})");
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, (Sample{"b", 1, std::nullopt, 3, {"x"}}));
}

TEST(RecordReading, ErrorsNameTheirCauseAndWhereReadingStopped) {
  // Columns count from 1 and show how far reading got. In {"name":"a","count":1.5} twenty
  // characters precede the number, so its last character is column 23. A missing field is noticed
  // at the closing brace, a duplicate at the closing quote of the second key. For ["a"] the length
  // is 2 because count at index 1 has a default, but note at index 2 may be left out only in the
  // object form.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"count":1})", "missing field `name` at line 1 column 11"},
      {"{\n  \"count\": 1\n}", "missing field `name` at line 3 column 1"},
      {R"({"name":"a","name":"a"})", "duplicate field `name` at line 1 column 18"},
      {R"({"count":1,"name":"a","count":2})", "duplicate field `count` at line 1 column 29"},
      {R"({"nam":"a","names":"b"})", "missing field `name` at line 1 column 23"},
      {R"({"name":"a","count":1.5})", "invalid type: floating point `1.5`, expected u32 at line 1 column 23"},
      {R"({"name":"a","count":5e0})", "invalid type: floating point `5.0`, expected u32 at line 1 column 23"},
      {R"({"name":"a","count":-1})", "invalid value: integer `-1`, expected u32 at line 1 column 22"},
      {R"({"name":"a","count":4294967296})",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 30"},
      {R"({"name":"a","count":"5"})", R"(invalid type: string "5", expected u32 at line 1 column 23)"},
      {R"({"name":"a","count":null})", "invalid type: null, expected u32 at line 1 column 24"},
      {R"({"name":"a","tags":null})", "invalid type: null, expected a sequence at line 1 column 23"},
      {R"({"name":true})", "invalid type: boolean `true`, expected a string at line 1 column 12"},
      {R"({"name":"a","level":256})", "invalid value: integer `256`, expected u8 at line 1 column 23"},
      {R"({"name":"a","tags":{}})", "invalid type: map, expected a sequence at line 1 column 19"},
      {R"("x")", R"(invalid type: string "x", expected struct Sample at line 1 column 3)"},
      {"5", "invalid type: integer `5`, expected struct Sample at line 1 column 1"},
      {R"(["a"])", "invalid length 2, expected struct Sample with 5 elements at line 1 column 5"},
      {R"(["a",1,null,null,[],5])", "trailing characters at line 1 column 21"},
      {R"({"name":"a"} x)", "trailing characters at line 1 column 14"},
      {R"({"name":"a"} {})", "trailing characters at line 1 column 14"},
      {R"({"name":"a","x":tru})", "expected ident at line 1 column 20"},
      {R"({"name":"a",})", "trailing comma at line 1 column 13"},
      {R"({"name":"a" "count":1})", "expected `,` or `}` at line 1 column 13"},
      {R"({"name" "a"})", "expected `:` at line 1 column 9"},
      {R"({"name":"a)", "EOF while parsing a string at line 1 column 10"},
      {R"({"name":"a")", "EOF while parsing an object at line 1 column 11"},
      {"", "EOF while parsing a value at line 1 column 0"},
      {"{\"name\":\"a\x01\"}", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 11"},
      {R"({"name":"\q"})", "invalid escape at line 1 column 11"},
      {R"({"name":"\ud800"})", "unexpected end of hex escape at line 1 column 16"},
      {"{\"name\":\"\xff\"}", "invalid unicode code point at line 1 column 9"},
      {R"({"name":"a","x":01})", "invalid number at line 1 column 18"},
      {R"({"name":"a","count":1e999})", "number out of range at line 1 column 25"},
      {R"({"name":"a","x":"\q"})", "invalid escape at line 1 column 19"},
      {R"({"name":"a","x":"\u12"})", "invalid escape at line 1 column 22"},
      {R"({"name":"a","x":1e})", "invalid number at line 1 column 19"},
      {R"({1:2})", "key must be a string at line 1 column 2"},
  };
  // Streaming the input names the failing row, as the loop goes on after a mismatch.
  for (const auto& [text, message] : cases) EXPECT_EQ(error_of(text), message) << text;
}

TEST(RecordReading, AcceptedVariations) {
  const std::string_view accepted[] = {
      R"({"name":"a","extra":[1,{"a":null}],"extra":2})",  // extra keys skipped, even twice
      R"({"Name":"x","name":"a"})",                        // keys compare exactly
      R"({"n\u0061me":"a","\u0063ount":1})",               // escaped keys name their fields
      R"({ "name" : "a" , "count" : 1 , "note" : null })",
      R"({"name":"a",      "count":1})",                   // whitespace as long as the next key
      "{\"name\":\"a\"}\n \t\r",                           // trailing whitespace
      R"(["a"  , 1 , null])",                              // array form, defaults at the end
      R"(["a",1,null,2,["t"]])",
      R"({"name":"\u00e9\ud83d\ude00\n"})",
      // A dropped value need only be well-formed: its range and surrogates are not checked.
      R"({"name":"a","x":1e400})",
      R"({"name":"a","x":"\ud800"})",
      R"({"name":"a","x":["\udc00x",{"y":-1e400}],"z":"\ud800\u0041"})",
  };
  for (std::string_view text : accepted) EXPECT_EQ(error_of(text), "ok") << text;
  // The pair D83D DE00 combines to 0x10000 + (0x3D << 10) + 0x200 = U+1F600, one four-byte
  // character.
  EXPECT_EQ(from_text<Sample>(R"({"name":"\u00e9\ud83d\ude00\n"})")->name, "é😀\n");
  // Zero must replace the default of 7 and not be taken for an absent value.
  EXPECT_EQ(from_text<Sample>(R"({"name":"a","count":0})")->count, 0u);
}

TEST(RecordReading, NestingLimitCountsSkippedValues) {
  // Puts the brackets under an undeclared key, so the reader skips them without building anything.
  // The text before the first bracket is 16 characters long.
  const auto nested = [](int depth) {
    return R"({"name":"a","x":)" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
  };
  // The enclosing object counts as one level: with 126 arrays the depth is 127, which is accepted.
  // One more array makes 128 and is refused at its opening bracket, column 16 + 127 = 143.
  EXPECT_EQ(error_of(nested(126)), "ok");
  EXPECT_EQ(error_of(nested(127)), "recursion limit exceeded at line 1 column 143");
  // A free-form value has the same limit: 127 arrays pass, and the 128th bracket fails at column
  // 128.
  EXPECT_TRUE(from_text<Value>(std::string(127, '[') + std::string(127, ']')));
  EXPECT_EQ(from_text<Value>(std::string(128, '[') + std::string(128, ']')).error().to_string(),
            "recursion limit exceeded at line 1 column 128");
}

TEST(RecordReading, BufferedRoadGivesTheSameRecords) {
  EXPECT_EQ(value_error_of(R"({"name":"a","count":3,"extra":{}})"), "ok");
  // A buffered value carries no positions, so these messages end without line and column. The
  // six-element array also differs in wording: the text road stops at the sixth element with
  // "trailing characters", while here the whole size is known and reported as length 6.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"name":"a","name":"b"})", "duplicate field `name`"},
      {R"({"count":1})", "missing field `name`"},
      {R"(["a"])", "invalid length 2, expected struct Sample with 5 elements"},
      {R"(["a",1,null,null,[],5])", "invalid length 6, expected 5 elements in sequence"},
      {R"({"name":"a","count":5.0})", "invalid type: floating point `5.0`, expected u32"},
      {R"({"name":"a","count":-1})", "invalid value: integer `-1`, expected u32"},
      {"null", "invalid type: null, expected struct Sample"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(value_error_of(text), message) << text;
}

// A lone surrogate escape is refused where a declared text holds it and skipped anywhere under
// an undeclared key, keys included; the buffered road agrees with the text road on each.
TEST(RecordReading, LoneSurrogatesFollowOneRuleOnBothRoads) {
  const std::pair<std::string_view, bool> cases[] = {
      {R"({"name":"a","x":{"a\ud800b":1}})", true},
      {R"({"name":"a","x":"m\ud83dX"})", true},
      {R"({"name":"a","x":["\udc00",{"k\ud83d\ud83d":"\ud800\u0041"}]})", true},
      {R"({"name":"\ud83d\ude00","x":"\ud83dX\ude00"})", true},
      {R"({"name":"\udbff\udfff"})", true},
      {R"({"name":"m\ud83dX"})", false},
      {R"({"name":"\udc00"})", false},
      {R"({"name":"\udfff"})", false},
      {R"({"name":"a","tags":["\ud800\ud800"]})", false},
      {R"({"a\ud800":1,"name":"a"})", false},
  };
  // The helper value_error_of cannot serve here, since its first step reads a free-form value and
  // that refuses a lone surrogate even under an undeclared key.
  for (const auto& [text, accepted] : cases) {
    auto direct = from_text<Sample>(text);
    Value raw;
    Reader reader(text);
    // Reading into the buffer must succeed even for the refused rows: AsReceived keeps the lone
    // surrogate, and the decision falls in from_value, which knows the declared fields.
    ASSERT_TRUE(read_value(reader, raw, ObjectKeys::AsReceived)) << text;
    auto buffered = from_value<Sample>(raw);
    EXPECT_EQ(static_cast<bool>(direct), accepted) << text;
    EXPECT_EQ(static_cast<bool>(buffered), accepted) << text;
    // The EXPECT checks above do not stop the loop, so both results are tested again before they
    // are dereferenced.
    if (accepted && direct && buffered) {
      EXPECT_EQ(*buffered, *direct) << text;
    }
    if (!accepted && !buffered) {
      EXPECT_EQ(buffered.error().message, "lone leading surrogate in hex escape") << text;
    }
  }
  // The top of the surrogate ranges pairs to the last code point on both roads.
  const std::string_view top = R"({"name":"\udbff\udfff"})";
  const auto direct_top = from_text<Sample>(top);
  const auto buffered_top = from_text<Value>(top);
  ASSERT_TRUE(direct_top && buffered_top);
  const auto from_buffer = from_value<Sample>(*buffered_top);
  ASSERT_TRUE(from_buffer);
  // DBFF DFFF is 0x10000 + (0x3FF << 10) + 0x3FF = U+10FFFF, which UTF-8 writes as F4 8F BF BF.
  EXPECT_EQ(direct_top->name, "\xF4\x8F\xBF\xBF");
  EXPECT_EQ(from_buffer->name, "\xF4\x8F\xBF\xBF");
  // A free-form value refuses it on both roads, as its texts are all kept.
  EXPECT_FALSE(from_text<Value>(R"({"a":"\ud800"})"));
  // The surrogate sits inside an array inside an object, so the refusal has to come from a check
  // that descends into nested values.
  Value raw;
  Reader reader(R"({"a":["\ud800"]})");
  ASSERT_TRUE(read_value(reader, raw, ObjectKeys::AsReceived));
  EXPECT_FALSE(from_value<Value>(raw));
}

// A lone high surrogate followed by an escape that is not its partner keeps that escape.
TEST(RecordReading, KeptTextsReadTheEscapeAfterALoneHighSurrogate) {
  Value raw;
  Reader reader(R"({"k\ud800\u0041":"x\ud800\u0041"})");
  ASSERT_TRUE(read_value(reader, raw, ObjectKeys::AsReceived));
  // The dereference is sound because the text just read is an object.
  const Value::Object& members = *raw.as_object();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_TRUE(members[0].first.starts_with('k') && members[0].first.ends_with('A')) << members[0].first;
  EXPECT_TRUE(members[0].second.as_string()->ends_with('A')) << *members[0].second.as_string();
}

// The negative limit has a magnitude one larger than the positive one, so each side is tried at
// its last accepted value and one step beyond. An empty optional marks a text that must be
// refused.
TEST(RecordReading, SignedFieldsReachBothLimits) {
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775809", std::nullopt},
      {"9223372036854775808", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    auto direct = from_text<std::int64_t>(text);
    // The free-form read is dereferenced unchecked, so all four texts must read as a Value; the
    // two outside the range are refused only when converted to the integer type.
    auto buffered = from_value<std::int64_t>(*from_text<Value>(text));
    EXPECT_EQ(direct ? std::optional(*direct) : std::nullopt, value) << text;
    EXPECT_EQ(buffered ? std::optional(*buffered) : std::nullopt, value) << text;
    // Written back, the limit reads again as the same value.
    if (value) {
      EXPECT_EQ(to_compact(*value), text);
    }
  }
  EXPECT_EQ(from_text<std::int32_t>("-2147483648"), INT32_MIN);
  EXPECT_FALSE(from_text<std::int32_t>("-2147483649"));
}

TEST(RecordWriting, CompactAndPrettyGoldenBytes) {
  const Sample sample{"tab\t\"q\" /é\x01", 3, std::nullopt, 2, {"x", "y"}};
  EXPECT_EQ(to_compact(sample),
            R"({"name":"tab\t\"q\" /é\u0001","count":3,"note":null,"level":2,"tags":["x","y"]})");
  EXPECT_EQ(to_pretty(sample),
            "{\n  \"name\": \"tab\\t\\\"q\\\" /é\\u0001\",\n  \"count\": 3,\n  \"note\": null,\n  \"level\": 2,\n"
            "  \"tags\": [\n    \"x\",\n    \"y\"\n  ]\n}");
  // Empty optionals are written as null and not left out, and an empty list stays [] on one line
  // even in the pretty form.
  EXPECT_EQ(to_pretty(Sample{}), "{\n  \"name\": \"\",\n  \"count\": 7,\n  \"note\": null,\n  \"level\": null,\n  \"tags\": []\n}");
}

}  // namespace
}  // namespace orvel_nuv::json

namespace orvel_nuv::json {
namespace {

// A message that quotes the input quotes only its start, however long the value is.
TEST(RecordReading, LongQuotedValueIsShortenedInTheMessage) {
  const std::string long_text(10'000'000, 'x');
  const std::string message = error_of(R"({"name":"a","count":")" + long_text + R"("})");
  // The bound covers the whole message, so ten million bytes of input add little more than a short
  // prefix and the byte count checked below.
  EXPECT_LT(message.size(), 300u);
  EXPECT_TRUE(message.starts_with(R"(invalid type: string "xxxx)")) << message;
  EXPECT_NE(message.find("(10000000 bytes)"), std::string::npos) << message;
  // A cut never splits a character.
  const std::string cyrillic = error_of(R"({"name":"a","count":"x)" + std::string(100, 'z') + "жжжж\"}");
  EXPECT_TRUE(qelt2::utf8::is_valid(cyrillic)) << cyrillic;
}

// However the digits are written, a value too small for a double reads as zero and only a
// value too large is out of range.
TEST(RecordReading, UnderflowReadsAsZeroInEveryForm) {
  // With 400 zeros after the point a final 1 is worth 1e-401, and the suffix e5 only lifts it to
  // 1e-396, still far below the smallest double. The suffix e800 in the second loop makes it
  // 1e399, which is too large.
  const std::string zeros(400, '0');
  const std::pair<std::string, double> zero_cases[] = {
      {"1e-401", 0.0},
      {"0." + zeros + "1", 0.0},
      {"-0." + zeros + "1", -0.0},
      {"0." + zeros + "1e5", 0.0},
      {"0.5e-400", 0.0},
  };
  for (const auto& [text, expected] : zero_cases) {
    auto read = from_text<double>(text);
    ASSERT_TRUE(read) << text << ": " << read.error().to_string();
    EXPECT_EQ(*read, expected) << text;
    // Needed beside the equality check because -0.0 == 0.0 holds; only the sign bit shows that the
    // minus survived.
    EXPECT_EQ(std::signbit(*read), std::signbit(expected)) << text;
  }
  for (const std::string& text : {"1" + zeros + ".5", std::string("1e309"), "0." + zeros + "1e800"})
    EXPECT_EQ(from_text<double>(text).error().message, "number out of range") << text;
}

// The per-thread buffer behind list reading does not keep the size of the largest list read.
TEST(RecordReading, ListBufferOfAHugeListIsReleased) {
  // Builds 400,001 elements, about 1.6 MB as 32-bit integers.
  std::string huge = "[0";
  for (int i = 0; i < 400'000; ++i) huge += ",1";
  huge += "]";
  ASSERT_TRUE(from_text<std::vector<std::uint32_t>>(huge));
  // Has to be created after the read above and on the same thread, so that it shows what capacity
  // that read left behind.
  ListBuffer<std::uint32_t> next;
  EXPECT_LE(next.items().capacity() * sizeof(std::uint32_t), ListBuffer<std::uint32_t>::KEPT_BYTES);
}

}  // namespace
}  // namespace orvel_nuv::json
