/*
 * Prints small reports through a fake desktop portal and checks what the user would notice: the
 * file handed over, or the notice shown. Each test first records its own thread as the UI thread,
 * starts the print, then drains UI tasks until the portal or the notice signal shows the outcome.
 * The PDFs are real files on disk that outlive the print, so the tests turn the recorded URIs back
 * into paths and remove them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/reports/print_task.h"
#include "orvel_nuv/reports/testing/report_fixture.h"
#include "orvel_nuv/platform/testing/fake_portal.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::reports {
namespace {

namespace fs = std::filesystem;
using platform::testing::FakePortal;

// The table moves into a shared const object that the job owns, so a print still running does not
// depend on the test's own table.
PrintJob print_job(const FakePortal& portal, ReadingsData data = testing::report_data(45)) {
  return {std::make_shared<const ReadingsData>(std::move(data)), testing::report_info(), i18n::Language::Ru,
          portal.bus()};
}

// GLib returns null for a URI that names no local file, which becomes an empty path here; g_free
// accepts that null too.
fs::path local_path(const std::string& uri) {
  char* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
  fs::path out = path ? path : "";
  g_free(path);
  return out;
}

TEST(PrintReadings, EachPrintHandsANewPrivatePdfToTheDesktopAndSaysNothing) {
  qelt2::async_runtime::record_ui_thread();
  FakePortal portal(std::nullopt);
  const context::NoticeSignal notice(std::nullopt);
  print_readings_task(print_job(portal), notice);
  print_readings_task(print_job(portal), notice);
  ASSERT_TRUE(api::testing::drain_until([&] { return portal.opened_uris().size() == 2; }));
  const std::vector<std::string> uris = portal.opened_uris();
  // Both jobs hold the same table and header, so different URIs show that a second print does not
  // reuse the first one's file.
  EXPECT_NE(uris[0], uris[1]);
  for (const std::string& uri : uris) {
    const fs::path path = local_path(uri);
    std::ifstream in(path, std::ios::binary);
    std::string start(5, '\0');
    in.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-") << path;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: the owner may read and write,
    // nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    struct stat folder {};
    ::stat(path.parent_path().c_str(), &folder);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    fs::remove(path);
  }
  // Nothing is shown for a print that opened.
  qelt2::async_runtime::drain_ui_tasks();
  // The queue is drained once more before this check, so a notice posted after the files were
  // opened would still be seen.
  EXPECT_FALSE(notice.get_untracked().has_value());
}

TEST(PrintReadings, AReportThatCannotBeMadeOrOpenedIsShownAsAFailedExport) {
  qelt2::async_runtime::record_ui_thread();
  ReadingsData broken = testing::report_data(2);
  // The first row now has two cells under three columns, a table the report refuses.
  broken.rows[0].cells.pop_back();
  struct Case {
    const char* name;
    std::uint32_t portal_answer;
    ReadingsData data;
    std::size_t handed_over;
  };
  // The first case has the portal answer 0, so its failure can come from the report alone and no
  // URI may reach the desktop. The second has a good report and the answer 2, so one URI is handed
  // over before the failure.
  const std::vector<Case> cases{
      {"the report cannot be made", 0, broken, 0},
      {"the desktop cannot open it", 2, testing::report_data(2), 1},
  };
  for (const Case& c : cases) {
    FakePortal portal(std::nullopt, c.portal_answer);
    const context::NoticeSignal notice(std::nullopt);
    print_readings_task(print_job(portal, c.data), notice);
    ASSERT_TRUE(api::testing::drain_until([&] { return notice.get_untracked().has_value(); })) << c.name;
    EXPECT_EQ(notice.get_untracked()->text_key, "readings.export_failed") << c.name;
    EXPECT_EQ(notice.get_untracked()->kind, context::NoticeKind::Error);
    EXPECT_EQ(portal.opened_uris().size(), c.handed_over) << c.name;
    for (const std::string& uri : portal.opened_uris()) fs::remove(local_path(uri));
  }
}

// A desktop that takes the file and gives no handle for the request is given up on with a shown
// failure, and the request is closed.
TEST(PrintReadings, ADesktopThatGivesNoHandleEndsThePrintWithAFailureAndClosesTheRequest) {
  qelt2::async_runtime::record_ui_thread();
  FakePortal hanging(platform::testing::NoHandle{});
  PrintJob job = print_job(hanging, testing::report_data(2));
  // The limit is set on this job alone, and 200 ms keeps the test short.
  job.portal.handle_wait = std::chrono::milliseconds(200);
  const context::NoticeSignal notice(std::nullopt);
  print_readings_task(std::move(job), notice);
  ASSERT_TRUE(api::testing::drain_until([&] { return notice.get_untracked().has_value(); }));
  EXPECT_EQ(notice.get_untracked()->text_key, "readings.export_failed");
  EXPECT_EQ(notice.get_untracked()->kind, context::NoticeKind::Error);
  EXPECT_EQ(hanging.opened_uris().size(), 1u);
  EXPECT_EQ(hanging.closed_requests().size(), 1u);
  for (const std::string& uri : hanging.opened_uris()) fs::remove(local_path(uri));
}

}  // namespace
}  // namespace orvel_nuv::reports
