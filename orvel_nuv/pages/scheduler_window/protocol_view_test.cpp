/*
 * Mounts one protocol log block, draws a frame and reads the texts back from the dump to check
 * their order and the shortened response.
 */
#include "orvel_nuv/pages/scheduler_window/protocol_view.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"

namespace orvel_nuv::pages::scheduler_window {
namespace {

// The texts of the dump in their order.
std::vector<std::string> texts(const std::string& dump) {
  std::vector<std::string> out;
  for (std::size_t at = dump.find("text \""); at != std::string::npos; at = dump.find("text \"", at + 1)) {
    // The opening `text "` is six characters long, so the text starts at `at + 6`. It ends at the
    // next quote, which means a text with quotes inside comes back cut.
    const std::size_t end = dump.find('"', at + 6);
    out.push_back(dump.substr(at + 6, end - at - 6));
  }
  return out;
}

TEST(SchedulerProtocolLog, LinesFollowTheirExchangeAndOnlyTheResponseIsCut) {
  models::ProtocolLog log;
  log.result_status.kind = models::PollStatus::Kind::DeviceError;
  log.result_status.message = "нет \"ответа\"";
  log.total_duration_ms = 420;
  // 91 characters is one more than the 90 kept of a response. The second exchange has no request,
  // so no TX line is expected for it.
  log.exchanges = {{1, std::string(120, 'A'), std::string(91, 'B'), 15, "чтение", std::nullopt},
                   {2, "", "CC", 7, "архив", "CRC"}};
  // Given out of order on purpose of the check: 0 precedes the first exchange, 2 follows exchange
  // 1, 3 follows exchange 2, and 9 belongs nowhere, so the total stays at 12.
  log.log_lines = {{3, "после второго"}, {0, "начало"}, {2, "после первого"}, {9, "ничьё"}};
  components::testing::FrameHarness f;
  f.h.mount(protocol_log_block(log));
  f.h.frame();
  const auto shown = texts(f.h.dump());
  ASSERT_GE(shown.size(), 10u);
  // The time, the status, the duration; then the lines in their places.
  EXPECT_EQ(shown[2], "420 ms");
  EXPECT_EQ(shown[3], "начало");
  EXPECT_EQ(shown[4], "#1 чтение (15ms)");
  EXPECT_EQ(shown[5], "  TX: " + std::string(120, 'A'));
  EXPECT_EQ(shown[6], "  RX: " + std::string(90, 'B') + "...");
  EXPECT_EQ(shown[7], "после первого");
  EXPECT_EQ(shown[8], "#2 архив (7ms)");
  EXPECT_EQ(shown[9], "  RX: CC");
  EXPECT_EQ(shown[10], "  ERR: CRC");
  EXPECT_EQ(shown[11], "после второго");
  EXPECT_EQ(shown.size(), 12u);
  EXPECT_TRUE(f.with_class("scheduler-journal-entry-error"));
  // Only the beginning is looked for, since the message itself contains quotes.
  EXPECT_NE(shown[1].find("DeviceError("), std::string::npos) << shown[1];
}

}  // namespace
}  // namespace orvel_nuv::pages::scheduler_window
