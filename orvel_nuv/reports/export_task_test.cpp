#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/export_notice.h"
#include "orvel_nuv/reports/export_task.h"
#include "orvel_nuv/reports/testing/export_fixture.h"
#include "orvel_nuv/platform/testing/fake_portal.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/file_mode.h"
#include "qelt2/core/testing/file_size_limit.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::reports {
namespace {

using platform::testing::FakePortal;
using platform::testing::file_uri;
using qelt2::testing::read_file;
using qelt2::testing::TempDir;

struct ExportTaskTest : ::testing::Test {
  void SetUp() override { qelt2::async_runtime::record_ui_thread(); }

  ExportJob job(ExportFormat format, const FakePortal& portal) const {
    return ExportJob{std::make_shared<const ReadingsData>(data), testing::export_info(), format, i18n::Language::En,
                     "Узел_7.csv", portal.bus()};
  }

  // The notice the export ends with, once it is there.
  std::optional<context::Notice> outcome() {
    api::testing::drain_until([&] { return notice.get_untracked().has_value(); });
    return notice.get_untracked();
  }

  ReadingsData data = testing::export_table();
  context::NoticeSignal notice{std::nullopt};
  // Log filters name the readings view that exports and prints start from.
  qelt2::testing::LogCapture log{"orvel_nuv::pages::readings::readings_view"};
  TempDir dir;
};

// The chosen file is replaced whole and gets the permissions a user's file has; the proposed
// name is the job's.
TEST_F(ExportTaskTest, TheChosenFileIsReplacedWithTheExportAndTheUserIsTold) {
  const auto path = dir / "export.csv";
  qelt2::testing::write_file(path, std::string(100000, 'o'));
  ::chmod(path.c_str(), 0600);
  FakePortal portal(file_uri(path));
  const mode_t old_umask = ::umask(022);
  export_readings_task(job(ExportFormat::Csv, portal), notice);
  const auto told = outcome();
  ::umask(old_umask);
  ASSERT_TRUE(told);
  EXPECT_EQ(told->text_key, "readings.export_success");
  EXPECT_EQ(told->kind, context::NoticeKind::Success);
  const std::string written = read_file(path);
  EXPECT_TRUE(written.starts_with("\xEF\xBB\xBF\"Readings")) << written.substr(0, 40);
  EXPECT_TRUE(written.ends_with("Total;1234,5;—\n"));
  EXPECT_EQ(qelt2::testing::file_mode(path), 0644u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_EQ(portal.method(), "SaveFile");
  EXPECT_EQ(portal.title(), "Export CSV");
  EXPECT_NE(portal.options().find("'current_name': <'Узел_7.csv'>"), std::string::npos) << portal.options();
  EXPECT_EQ(log.messages(), std::vector<std::string>{"File saved"});
}

// A file that cannot be written (here: past the file-size limit, as on a full disk) is reported
// with the reason; the file that was there stays whole and no temporary file is left.
TEST_F(ExportTaskTest, AFailedWriteIsShownAndLeavesTheOldFileWhole) {
  const auto path = dir / "export.csv";
  const std::string old_content(100000, 'o');
  qelt2::testing::write_file(path, old_content);
  data.rows[0].cells[1] = std::string(20000, 'x');
  FakePortal portal(file_uri(path));
  std::optional<qelt2::testing::FileSizeLimit> limit(std::in_place, 4096);
  ASSERT_TRUE(limit->applied());
  export_readings_task(job(ExportFormat::Csv, portal), notice);
  const auto told = outcome();
  limit.reset();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->text_key, "readings.export_failed");
  EXPECT_EQ(told->kind, context::NoticeKind::Error);
  EXPECT_NE(told->detail.find("File too large"), std::string::npos) << told->detail;
  EXPECT_EQ(read_file(path), old_content);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A writer's error is logged and shown; no dialog is opened for it.
TEST_F(ExportTaskTest, AWriterErrorIsLoggedAndShownWithoutAskingWhereToSave) {
  data.rows[0].cells[0] = std::string(40000, 'x');
  FakePortal portal(file_uri(dir / "export.xlsx"));
  export_readings_task(job(ExportFormat::Excel, portal), notice);
  const auto told = outcome();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->text_key, "readings.export_failed");
  ASSERT_FALSE(log.messages().empty());
  EXPECT_TRUE(log.messages().front().starts_with("export: String exceeds")) << log.messages().front();
  EXPECT_EQ(portal.method(), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "export.xlsx"));
}

// A cancelled dialog writes nothing, logs nothing and tells nothing. A second export, started
// once the first dialog has been answered, shows when the first is over.
TEST_F(ExportTaskTest, ACancelledDialogLeavesNoFileAndNoTrace) {
  FakePortal cancelling(std::nullopt);
  export_readings_task(job(ExportFormat::Csv, cancelling), notice);
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return cancelling.method() == "SaveFile"; }));
  FakePortal saving(file_uri(dir / "second.csv"));
  export_readings_task(job(ExportFormat::Csv, saving), notice);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(notice.get_untracked()->text_key, "readings.export_success");
  EXPECT_EQ(log.messages(), std::vector<std::string>{"File saved"});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A user who takes longer over the dialog than the request's handle is awaited still has the
// file written where they chose.
TEST_F(ExportTaskTest, AChoiceMadeLongAfterTheHandleWaitIsStillSaved) {
  FakePortal portal(platform::testing::SaveFolder{dir.path()}, platform::testing::Slow{std::chrono::milliseconds(1500)});
  ExportJob slow = job(ExportFormat::Csv, portal);
  slow.portal.handle_wait = std::chrono::milliseconds(200);
  export_readings_task(std::move(slow), notice);
  const auto told = outcome();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->text_key, "readings.export_success");
  EXPECT_TRUE(std::filesystem::exists(dir / "Узел_7.csv"));
}

// A portal that gives no handle for the request fails the export in the user's words (never the
// platform's English) and the request is closed.
TEST_F(ExportTaskTest, APortalThatGivesNoHandleFailsInTheUsersWordsAndTheRequestIsClosed) {
  FakePortal hanging(platform::testing::NoHandle{});
  ExportJob asked = job(ExportFormat::Csv, hanging);
  asked.language = i18n::Language::Ru;
  asked.portal.handle_wait = std::chrono::milliseconds(200);
  export_readings_task(std::move(asked), notice);
  const auto told = outcome();
  ASSERT_TRUE(told);
  EXPECT_EQ(*told, (context::Notice{context::NoticeKind::Error, "readings.portal_no_answer", ""}));
  EXPECT_EQ(i18n::translate(told->text_key, i18n::Language::Ru), "Файл не сохранён: портал рабочего стола не ответил");
  EXPECT_EQ(hanging.closed_requests().size(), 1u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// A dialog still open does not hold up another export, which gets a dialog of its own; the open
// one ends, in the user's words, when its portal leaves.
TEST_F(ExportTaskTest, AnExportWhileADialogIsOpenIsSavedAndTheOpenOneEndsWithItsPortal) {
  std::optional<FakePortal> portal(std::in_place, platform::testing::SaveFolder{dir.path()},
                                   platform::testing::Unanswered{1});
  ExportJob open = job(ExportFormat::Csv, *portal);
  open.file_name = "open.csv";
  const context::NoticeSignal left_open(std::nullopt);
  export_readings_task(std::move(open), left_open);
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return portal->method() == "SaveFile"; }));
  export_readings_task(job(ExportFormat::Csv, *portal), notice);
  const auto saved = outcome();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->text_key, "readings.export_success");
  EXPECT_TRUE(std::filesystem::exists(dir / "Узел_7.csv"));
  EXPECT_FALSE(left_open.get_untracked().has_value());
  portal.reset();
  ASSERT_TRUE(api::testing::drain_until([&] { return left_open.get_untracked().has_value(); }));
  EXPECT_EQ(left_open.get_untracked()->text_key, "readings.portal_no_answer");
  EXPECT_FALSE(std::filesystem::exists(dir / "open.csv"));
}

// Without a portal the user is told, in the interface's language, that no file dialog is there;
// the system's own English text is not shown.
TEST_F(ExportTaskTest, WithoutAPortalTheUserIsToldThatNoFileDialogIsAvailable) {
  const platform::PortalBus missing{"unix:path=/nonexistent/orvel-nuv-bus", std::nullopt};
  export_readings_task({std::make_shared<const ReadingsData>(data), testing::export_info(), ExportFormat::Csv,
                        i18n::Language::En, "Узел_7.csv", missing},
                       notice);
  const auto told = outcome();
  ASSERT_TRUE(told);
  EXPECT_EQ(*told, (context::Notice{context::NoticeKind::Error, "readings.no_file_dialog", ""}));
  EXPECT_EQ(i18n::translate(told->text_key, i18n::Language::Ru),
            "Файл не сохранён: окно выбора файла недоступно (портал рабочего стола не отвечает)");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

}  // namespace
}  // namespace orvel_nuv::reports
