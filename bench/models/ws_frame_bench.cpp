// Pushed frames read into typed messages: the usual `type`-first order, read in one pass, and
// the `data`-first order that buffers the data. Target: 100k frames per second per core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvel_nuv/models/ws_server_message.h"

namespace {

// Gives four frames, one of each kind below, with the same contents in either order.
std::vector<std::string> frames(bool type_first) {
  const std::string id = R"("67e55044-10b1-426f-9247-bb680e5fe0c8")";
  std::string values;
  // Ten register values for the reading frame. For v = 3 the name is t3, the value 53.250000 and
  // the raw value 5028.
  for (int v = 0; v < 10; ++v) {
    if (v) values += ',';
    values += R"({"name":"t)" + std::to_string(v) + R"(","value":)" + std::to_string(50.25 + v) +
              R"(,"unit":"°C","raw_value":)" + std::to_string(5025 + v) + R"(,"text_value":null})";
  }
  // Each entry pairs a type code with a complete JSON object, so the data can be placed before or
  // after the type without change.
  const std::pair<std::string, std::string> kinds[] = {
      {"new_reading", R"({"device_id":)" + id + R"(,"timestamp":"2024-05-01T10:00:00.250+03:00","data_type":"hourly",)"
                      R"("values":[)" + values + R"(],"status":"ok"})"},
      {"device_status", R"({"device_id":)" + id + R"(,"online":true,"last_error":null})"},
      {"poll_progress", R"({"device_id":)" + id + R"(,"session_id":)" + id +
                        R"(,"event":{"kind":"log_line","payload":"Чтение часового архива"}})"},
      {"scheduler_log", R"({"timestamp":"2024-05-01T10:00:00Z","rule_name":"Ночь","device_id":)" + id +
                        R"(,"message":"Опрос","level":"info","progress":{"phase":"reading","current":3,"total":10}})"},
  };
  std::vector<std::string> out;
  for (const auto& [code, data] : kinds) {
    // Both forms add the same number of characters around the code and the data, so a frame is
    // equally long in either order and the byte rates can be compared directly.
    out.push_back(type_first ? R"({"type":")" + code + R"(","data":)" + data + "}"
                             : R"({"data":)" + data + R"(,"type":")" + code + R"("})");
  }
  return out;
}

void read_frames(benchmark::State& state, bool type_first) {
  const std::vector<std::string> corpus = frames(type_first);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // One iteration reads the whole corpus, so the reported time is for four frames. The target of
    // 100k frames per second shows in the item rate, and amounts to 40 µs per iteration.
    for (const std::string& frame : corpus) {
      auto message = orvel_nuv::models::WsServerMessage::deserialize(frame);
      if (!message) state.SkipWithError("read failed");
      benchmark::DoNotOptimize(message);
      // Summed frame by frame because the kinds differ in length.
      bytes += frame.size();
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_WsFramesTypeFirst(benchmark::State& state) { read_frames(state, true); }
void BM_WsFramesDataFirst(benchmark::State& state) { read_frames(state, false); }
BENCHMARK(BM_WsFramesTypeFirst);
BENCHMARK(BM_WsFramesDataFirst);

}  // namespace
