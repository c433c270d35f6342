// orvel-nuv-demo-server: the loopback metering server with the demo data, for running the
// client by hand. Serves until SIGINT or SIGTERM.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/number_parse.h"
#include "tests/fake_server/demo_workbook.h"
#include "tests/fake_server/fake_server.h"

namespace {

// Has to agree with the flags and defaults in `parse` and `Arguments`; nothing ties the text to
// them.
constexpr std::string_view USAGE =
    "usage: orvel-nuv-demo-server [--port N] [--fixtures DIR] [--devices N] [--no-live-readings]\n"
    "                             [--tile-delay-ms N] [--flood KIND [--flood-seconds N]\n"
    "                             [--flood-after-seconds N]]\n"
    "       orvel-nuv-demo-server --demo-workbook FILE\n"
    "  --port N            port on 127.0.0.1 (0, the default, lets the system choose)\n"
    "  --fixtures DIR      folder of the JSON demo data\n"
    "  --devices N         the demo devices repeated to N devices\n"
    "  --no-live-readings  no current reading every 3 seconds\n"
    "  --tile-delay-ms N   each map tile answered N ms late, as from a slow tile server\n"
    "  --flood KIND        once the first WebSocket opens, pushes messages of KIND (a pushed type,\n"
    "                      or \"all\" for every type in turn) as fast as the socket takes them, each\n"
    "                      with a new device id and its texts distinct, of almost 4 MiB for one type\n"
    "  --flood-seconds N   how long the flood lasts (default 150)\n"
    "  --flood-after-seconds N  the flood starts N seconds after the first WebSocket opens\n"
    "  --demo-workbook FILE  writes a spreadsheet of new devices that the import takes, then ends\n"
    "Each request and WebSocket text it takes is printed (sign-ins and tokens left out).\n";

// What the command line asks for. An empty `flood` means no flood, and a set `workbook` means that
// the file is written and no server starts.
struct Arguments {
  tests::fake_server::Options options;
  std::chrono::milliseconds tile_delay{0};
  std::optional<std::string> workbook;
  std::vector<tests::fake_server::FloodKind> flood;
  std::chrono::seconds flood_time{150};
  std::chrono::seconds flood_after{0};
  bool ok = true;
};

// Digits only, at most `max`.
std::optional<std::uint32_t> parse_number(std::string_view text, std::uint32_t max) {
  // A plus sign is refused here, before the parser sees it, to hold to digits only.
  if (text.starts_with('+')) return {};
  const auto value = qelt2::parse_int<std::uint32_t>(text);
  if (!value || *value > max) return {};
  return *value;
}

// The limit makes the narrowing cast exact: 65535 fits, 65536 is refused and leaves `port` as it
// was. The other parsers likewise write their result only on success.
bool parse_port(std::string_view text, std::uint16_t& port) {
  const std::optional<std::uint32_t> value = parse_number(text, 65535);
  if (value) port = static_cast<std::uint16_t>(*value);
  return value.has_value();
}

// `count` stays empty unless the flag is given, which differs from a count of 0.
bool parse_device_count(std::string_view text, std::optional<std::size_t>& count) {
  const std::optional<std::uint32_t> value = parse_number(text, 1'000'000);
  if (value) count = *value;
  return value.has_value();
}

// At most ten minutes.
bool parse_delay(std::string_view text, std::chrono::milliseconds& delay) {
  const std::optional<std::uint32_t> value = parse_number(text, 600'000);
  if (value) delay = std::chrono::milliseconds(*value);
  return value.has_value();
}

// One of the pushed types with its texts of almost the message limit, or every type in turn.
bool parse_flood(std::string_view kind, std::vector<tests::fake_server::FloodKind>& flood) {
  if (kind == "all") {
    flood = tests::fake_server::small_flood_kinds();
    return true;
  }
  // A kind that matches none of the types leaves an empty list empty, and the result is then
  // false.
  for (const auto& big : tests::fake_server::big_flood_kinds())
    if (big.type == kind) flood = {big};
  return !flood.empty();
}

// At most one day, 86,400 seconds.
bool parse_seconds(std::string_view text, std::chrono::seconds& time) {
  const std::optional<std::uint32_t> value = parse_number(text, 86'400);
  if (value) time = std::chrono::seconds(*value);
  return value.has_value();
}

// Sets the defaults of a run by hand first, so that a flag can replace or clear them. The first
// bad argument ends the loop with `ok` false.
Arguments parse(int argc, char** argv) {
  Arguments args;
  args.options.poll_step_delay = std::chrono::milliseconds(400);
  args.options.live_readings_every = std::chrono::seconds(3);
  for (int i = 1; i < argc && args.ok; ++i) {
    const std::string_view flag = argv[i];
    // False for the last argument. A lone `--port` therefore matches no branch that needs a value
    // and falls to the final `else`, as an unknown flag does. In `--port --devices`, the second
    // word is taken as the port and fails to parse.
    const bool has_value = i + 1 < argc;
    if (flag == "--port" && has_value)
      args.ok = parse_port(argv[++i], args.options.port);
    else if (flag == "--fixtures" && has_value)
      args.options.fixtures_dir = argv[++i];
    else if (flag == "--devices" && has_value)
      args.ok = parse_device_count(argv[++i], args.options.device_count);
    else if (flag == "--demo-workbook" && has_value)
      args.workbook = argv[++i];
    else if (flag == "--no-live-readings")
      args.options.live_readings_every.reset();
    else if (flag == "--tile-delay-ms" && has_value)
      args.ok = parse_delay(argv[++i], args.tile_delay);
    else if (flag == "--flood" && has_value)
      args.ok = parse_flood(argv[++i], args.flood);
    else if (flag == "--flood-seconds" && has_value)
      args.ok = parse_seconds(argv[++i], args.flood_time);
    else if (flag == "--flood-after-seconds" && has_value)
      args.ok = parse_seconds(argv[++i], args.flood_after);
    else
      args.ok = false;
  }
  return args;
}

// The path and query with the value of a `token` parameter (the live socket's sign-in) left out.
std::string shown_target(const tests::fake_server::RecordedRequest& request) {
  // Without a query there is no question mark to add, and the path is returned as it is.
  const std::string target = request.query.empty() ? request.path : request.path + "?" + request.query;
  const std::size_t mark = target.find('?');
  if (mark == std::string::npos) return target;
  std::string shown = target.substr(0, mark + 1);
  const std::string_view query = std::string_view(target).substr(mark + 1);
  // For "a=1&token=x", 11 characters long, the pairs are 0 to 3 and 4 to 11; `start` then becomes
  // 12 and the loop ends. The `<=` keeps an empty last pair, so "a=1&" is shown with its trailing
  // ampersand.
  for (std::size_t start = 0; start <= query.size();) {
    // `find` gives `npos` for the last pair, which `min` brings back to the end of the query.
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, end - start);
    if (start > 0) shown += '&';
    // Matches the whole name at the start of a pair, so "mytoken=x" is shown in full.
    shown += pair.starts_with("token=") ? std::string_view("token=…") : pair;
    start = end + 1;
  }
  return shown;
}

// One line a request: method, path with its query and the body; a sign-in's body holds a password.
void print_request(const tests::fake_server::RecordedRequest& request) {
  // Covers registration as well as login, since both bodies carry a password.
  const bool secret = request.path.starts_with("/api/auth/");
  std::printf("request %s %s %s\n", request.method.c_str(), shown_target(request).c_str(),
              secret ? "" : request.body.c_str());
}

// The one flood of `--flood`: its wait starts when the first WebSocket opens; its start and end
// are printed, for a run to measure the client against.
class FloodSchedule {
 public:
  // Keeps a reference, so the arguments must outlive the schedule. Without a flood it starts in
  // `Over`, where `step` does nothing.
  explicit FloodSchedule(const Arguments& args) : args_(args), stage_(args.flood.empty() ? Stage::Over : Stage::Unarmed) {}

  // Has to be called again and again, as the stages advance only here. A stage's end is noticed at
  // the first call after it, so the printed lines can lag by about one poll.
  void step(tests::fake_server::FakeServer& server) {
    const auto now = Steady::now();
    if (stage_ == Stage::Unarmed && server.socket_count() > 0) next(Stage::Armed, now + args_.flood_after);
    // A separate `if`, not an `else`: with a wait of 0 the flood starts in the same call that saw
    // the first WebSocket.
    if (stage_ == Stage::Armed && now >= at_) {
      server.push_flood(args_.flood, args_.flood_time);
      // The end is reckoned from this clock and the requested length, not reported by the server.
      next(Stage::Flooding, now + args_.flood_time);
      std::printf("flood started\n");
    } else if (stage_ == Stage::Flooding && now >= at_) {
      next(Stage::Over, now);
      std::printf("flood over\n");
    }
  }

 private:
  using Steady = std::chrono::steady_clock;
  // Passed through from left to right and never back, so a later WebSocket starts no second flood.
  enum class Stage { Unarmed, Armed, Flooding, Over };
  void next(Stage stage, Steady::time_point at) {
    stage_ = stage;
    at_ = at;
  }
  const Arguments& args_;
  Stage stage_;
  // When the stage ends.
  Steady::time_point at_{};
};

// Gives the exit code for the process: 0 when written, 1 when not.
int write_workbook(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << tests::fake_server::demo_workbook();
  // Closed before the check, because buffered bytes may fail to reach the disk only now. A failed
  // open has already set the stream's error state, so the one check covers both.
  out.close();
  if (out) return 0;
  std::fprintf(stderr, "orvel-nuv-demo-server: cannot write %s\n", path.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments args = parse(argc, argv);
  if (!args.ok) {
    // `data()` can go to a C function here because the view covers a whole string literal, which
    // ends in a null character.
    std::fputs(USAGE.data(), stderr);
    return 2;
  }
  // Comes before the signal and server setup, which writing a file does not need.
  if (args.workbook) return write_workbook(*args.workbook);
  // Blocked before the server thread starts, so that only sigwait below receives them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  tests::fake_server::FakeServer server;
  // A failed start, unlike bad arguments with their exit code 2, ends with 1 and the server's own
  // message.
  if (auto started = server.start(args.options); !started) {
    std::fprintf(stderr, "orvel-nuv-demo-server: %s\n", started.error().c_str());
    return 1;
  }
  if (args.tile_delay.count() > 0)
    server.script("GET", "/tiles/{z}/{x}/{y}", tests::fake_server::Fault::delayed(args.tile_delay));
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));
  // Output to a pipe or file is held in a buffer, and a reader needs this line at once to learn a
  // port that the system chose.
  std::fflush(stdout);

  // Each request and WebSocket text the server takes is printed, so a run by hand can be
  // checked against the log.
  std::size_t printed = 0;
  std::size_t printed_frames = 0;
  FloodSchedule flood(args);
  // A quarter of a second, given in nanoseconds.
  const timespec poll{0, 250'000'000};
  // Gives the signal's number when one arrives, which ends the loop without waiting out the
  // interval, and -1 when the time runs out, which lets one more round of printing run.
  while (sigtimedwait(&stop_signals, nullptr, &poll) < 0) {
    flood.step(server);
    const auto requests = server.requests();
    // `printed` is kept between rounds as an index into the list, so each request is printed once
    // as long as the server only appends to it.
    for (; printed < requests.size(); ++printed) print_request(requests[printed]);
    const auto frames = server.client_frames();
    // The counter also moves past frames that are not text. Only the first 200 bytes of a text are
    // printed.
    for (; printed_frames < frames.size(); ++printed_frames)
      if (frames[printed_frames].kind == tests::fake_server::ClientFrame::Kind::Text)
        std::printf("frame %s\n", frames[printed_frames].payload.substr(0, 200).c_str());
    // Flushed every round, so that a log being followed stays close to the server.
    std::fflush(stdout);
  }
  server.stop();
  return 0;
}
