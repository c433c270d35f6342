#pragma once

#include <string>
#include <vector>

namespace tests::fake_server {

// One kind of pushed message as a faulty or hostile server floods it: its data carries "{id}"
// where a new device id goes and "{n}" where the message's number makes its texts distinct.
struct FloodKind {
  std::string type;
  std::string data;
};

// Every kind the server pushes, each text of almost the 4 MiB message limit.
const std::vector<FloodKind>& big_flood_kinds();
// The same kinds with short distinct texts, for a flood of all kinds in turn.
const std::vector<FloodKind>& small_flood_kinds();

}  // namespace tests::fake_server
