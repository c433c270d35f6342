/*
 * Drives the cell commit against a fake server and checks what was sent, which notice appeared and
 * whether the reload counter moved. The fixture supplies a table of one day and two parameters,
 * with a device set, and each test varies the cell, the text or the server's reply. Saves finish
 * through callbacks, so tests that expect an outcome drain until the signal changes before they
 * look at it.
 */
#include "orvel_nuv/pages/readings/override_commit.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/signal/effect.h"

namespace orvel_nuv::pages::readings {
namespace {

using tests::fake_server::Fault;
using tests::fake_server::RecordedRequest;

constexpr const char* DEVICE = "3fcb4b70-f79a-4ffc-a71b-9592244ececa";

// One row and two parameters: column 1 is Q1, column 2 is M1, and row 1 already stands for the
// totals.
std::shared_ptr<const ReadingsData> one_day() {
  ReadingsData data;
  data.columns = {{"Q1", "Gcal"}, {"M1", "t"}};
  data.rows.push_back({"05.03.2026", {"1.00", "2.00"}, {false, false}, "OK",
                       *json::from_text<json::DateTime>(R"("2026-03-05T00:00:00Z")")});
  data.totals = {"1.00", "2.00"};
  data.total_labels = {"Total", "Total"};
  return std::make_shared<const ReadingsData>(std::move(data));
}

struct OverrideCommitTest : ::testing::Test {
  void SetUp() override {
    qelt2::async_runtime::record_ui_thread();
    f.sign_in();
  }
  // Keeps only the PUT requests, so that other traffic does not count as a save.
  std::vector<RecordedRequest> puts() const {
    std::vector<RecordedRequest> out;
    for (auto& r : f.server.requests())
      if (r.method == "PUT") out.push_back(r);
    return out;
  }
  // Must stay declared before `edit`, whose initializer reads `f.client`; members are initialized
  // in declaration order.
  api::testing::ServerFixture f;
  ReadingEditContext edit{qelt2::signal::Signal<std::uint64_t>(0), f.client, one_day(), models::DataKind::Hourly,
                          json::Uuid::parse(DEVICE).value(), context::NoticeSignal(std::nullopt)};
};

TEST_F(OverrideCommitTest, ADecimalCommaIsSavedAsANumberAndTheSavedValueReloads) {
  reading_override_commit(edit, 0, 2, "2.00", " 12,5 ");
  // The counter moves only in the success callback, so the request has reached the server by the
  // time it reads 1.
  ASSERT_TRUE(api::testing::drain_until([&] { return edit.reload_counter.get_untracked() == 1; }));
  const auto sent = puts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, "/api/readings/override");
  EXPECT_NE(sent[0].body.find(R"("override_value":12.5)"), std::string::npos) << sent[0].body;
  EXPECT_NE(sent[0].body.find(R"("param_name":"M1")"), std::string::npos) << sent[0].body;
  EXPECT_NE(sent[0].body.find(R"("data_type":"hourly")"), std::string::npos) << sent[0].body;
  EXPECT_NE(sent[0].body.find(R"("timestamp":"2026-03-05T00:00:00Z")"), std::string::npos) << sent[0].body;
  EXPECT_EQ(edit.notice.get_untracked(), std::nullopt);
}

TEST_F(OverrideCommitTest, TextsThatAreNoFiniteNumberAreRefusedWithAMessageAndSendNothing) {
  qelt2::testing::LogCapture log(api::READINGS_VIEW_LOG_TARGET);
  // A comma reads as the decimal point, so "1,2,3" holds two of them; "1e400" is beyond the range
  // of a double.
  for (const char* typed : {"abc", "inf", "nan", "1,2,3", "", "1e400"}) {
    // Cleared for each text, so a notice left by the previous one cannot satisfy the check.
    edit.notice.set(std::nullopt);
    reading_override_commit(edit, 0, 1, "1.00", typed);
    const auto notice = edit.notice.get_untracked();
    ASSERT_TRUE(notice) << typed;
    EXPECT_EQ(notice->text_key, "readings.override_invalid") << typed;
    EXPECT_EQ(notice->detail, typed);
    EXPECT_EQ(log.count(fmt::format("Override: не удалось распарсить '{}': invalid float literal", typed)), 1u);
  }
  EXPECT_TRUE(puts().empty());
}

TEST_F(OverrideCommitTest, TheDateTheTotalsAndCellsWithoutAParameterOrDeviceSendNothing) {
  reading_override_commit(edit, 0, 0, "05.03.2026", "7");  // the date
  reading_override_commit(edit, 1, 1, "1.00", "7");        // the totals row
  reading_override_commit(edit, 0, 3, "", "7");            // past the parameters
  // Copies of a signal share their state, so a notice raised through this copy would show in
  // `edit.notice` below.
  ReadingEditContext no_device = edit;
  no_device.device.reset();
  reading_override_commit(no_device, 0, 1, "1.00", "7");
  EXPECT_TRUE(puts().empty());
  EXPECT_EQ(edit.notice.get_untracked(), std::nullopt);
}

TEST_F(OverrideCommitTest, ARefusedSaveIsShownAndNothingReloads) {
  // The reply's error text is what the notice must carry as its detail.
  f.server.script("PUT", "/api/readings/override", Fault::reply(403, R"({"error":"нет прав"})"));
  reading_override_commit(edit, 0, 1, "1.00", "7");
  ASSERT_TRUE(api::testing::drain_until([&] { return edit.notice.get_untracked().has_value(); }));
  EXPECT_EQ(edit.notice.get_untracked()->text_key, "readings.override_failed");
  EXPECT_EQ(edit.notice.get_untracked()->detail, "нет прав");
  EXPECT_EQ(edit.reload_counter.get_untracked(), 0u);
}

TEST(OverrideCommit, TwoSavedOverridesReloadTheReadingsTwice) {
  qelt2::signal::Signal<std::uint64_t> reload(0);
  int runs = 0;
  // Reading with `get` subscribes the effect to the counter, as `get_untracked` would not.
  qelt2::signal::create_effect([&] {
    reload.get();
    ++runs;
  });
  override_saved(reload);
  override_saved(reload);
  qelt2::signal::run_pending_effects();
  // The counter must be exact, while the effect's runs are only bounded from below.
  EXPECT_EQ(reload.get_untracked(), 2u);
  EXPECT_GE(runs, 2);
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
