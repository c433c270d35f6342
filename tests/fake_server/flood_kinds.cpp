/*
 * Supplies the message templates for floods, once with huge texts and once with short ones. Both
 * lists come from one builder that takes a function making the variable texts, so they have the
 * same kinds in the same order. The placeholders for ids and numbers stay in the templates and are
 * filled in when a flood is sent.
 */
#include "tests/fake_server/flood_kinds.h"

#include <cstddef>

namespace tests::fake_server {

namespace {

const std::string DEVICE = "{id}";

std::string reading_data() {
  return R"({"device_id":")" + DEVICE +
         R"(","timestamp":"2026-12-01T00:00:00Z","data_type":"hourly","values":[{"name":"t{n}","value":1,"unit":"C"}],"status":"ok"})";
}
std::string status_data() {
  return R"({"device_id":")" + DEVICE + R"(","status":{"device_id":")" + DEVICE +
         R"(","hourly_count":1,"hourly_expected":24,"daily_count":{n},"daily_expected":31,"monthly_count":0,)"
         R"("error_count":0,"last_reading_at":null}})";
}
std::string journal_data(const std::string& message) {
  return R"({"timestamp":"2026-12-01T10:00:00Z","rule_id":null,"rule_name":"night","device_id":")" + DEVICE +
         R"(","device_name":"d{n}","message":")" + message + R"(","level":"info","progress":null,"progress_id":null})";
}

// Each kind with its texts made by `text` from a short distinct seed.
template <class Text>
std::vector<FloodKind> kinds(Text text) {
  // Kinds that do not call `text` are the same in both lists; their size does not grow in the big
  // one.
  return {
      {"new_reading", reading_data()},
      {"device_status", R"({"device_id":")" + DEVICE + R"(","online":true,"last_error":")" + text("e") + R"("})"},
      {"poll_event", R"({"device_id":")" + DEVICE + R"(","status":{"device_error":")" + text("e") + R"("}})"},
      {"poll_progress", R"({"device_id":")" + DEVICE + R"(","session_id":")" + DEVICE +
                            R"(","event":{"kind":"log_line","payload":")" + text("l") + R"("}})"},
      {"notification", R"({"level":"info","message":")" + text("m") + R"("})"},
      {"scheduler_status", R"({"state":"running","active_rules":{n},"running_polls":1})"},
      {"scheduler_log", journal_data(text("line "))},
      {"reading_status_updated", status_data()},
  };
}

}  // namespace

const std::vector<FloodKind>& big_flood_kinds() {
  // Built on the first call and kept until the program ends, so the megabytes are made once and
  // the returned reference stays valid.
  static const std::vector<FloodKind> big = kinds([](const char*) {
    // 39 MiB divided by 10 is 4089446 bytes, about 3.9 MiB. That leaves some 100 KB below 4 MiB
    // for the JSON around the text. The seed is ignored.
    return "{n} " + std::string((std::size_t{39} << 20) / 10, 'x');
  });
  return big;
}

const std::vector<FloodKind>& small_flood_kinds() {
  // The seed goes before the number: "m" becomes "m{n}", which is sent as m1, m2 and so on.
  static const std::vector<FloodKind> small = kinds([](const char* seed) { return std::string(seed) + "{n}"; });
  return small;
}

}  // namespace tests::fake_server
