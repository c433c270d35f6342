#include "orvel_nuv/platform/file_dialog.h"

#include <gtest/gtest.h>

#include "orvel_nuv/platform/open_file.h"
#include "orvel_nuv/platform/testing/fake_portal.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::platform {
namespace {

using testing::FakePortal;
using testing::file_uri;
using testing::write_temp;

TEST(FileDialog, APickedFileIsReadAndACancelGivesNone) {
  const auto path = write_temp("devices.xlsx", "<Workbook/>");
  {
    FakePortal portal(file_uri(path));
    const auto picked = pick_file("Открыть", {{"Excel", {"xls", "xml"}}}, 1024, portal.bus());
    ASSERT_TRUE(picked) << picked.error();
    ASSERT_TRUE(*picked);
    EXPECT_EQ((*picked)->name, "devices.xlsx");
    EXPECT_EQ((*picked)->content, "<Workbook/>");
    EXPECT_EQ(portal.method(), "OpenFile");
    EXPECT_EQ(portal.title(), "Открыть");
    EXPECT_NE(portal.options().find("[('Excel', [(uint32 0, '*.xls'), (0, '*.xml')])]"), std::string::npos)
        << portal.options();
    const auto too_large = pick_file("Открыть", {}, 4, portal.bus());
    EXPECT_FALSE(too_large);
  }
  FakePortal cancelling(std::nullopt);
  const auto cancelled = pick_file("Открыть", {}, 1024, cancelling.bus());
  ASSERT_TRUE(cancelled) << cancelled.error();
  EXPECT_FALSE(*cancelled);
  const auto saved = save_file("Сохранить", "report.pdf", {}, cancelling.bus());
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_FALSE(*saved);
  EXPECT_EQ(cancelling.method(), "SaveFile");
  EXPECT_NE(cancelling.options().find("'current_name': <'report.pdf'>"), std::string::npos) << cancelling.options();
}

TEST(FileDialog, WithoutAPortalTheDialogSaysSoInItsOwnWords) {
  // A bus that is not there, as on a desktop without any session bus.
  const PortalBus missing{"unix:path=/nonexistent/orvel-nuv-bus", std::nullopt};
  const auto saved = save_file("Сохранить", "report.pdf", {}, missing);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), NO_PORTAL);
  const auto picked = pick_file("Открыть", {}, 1024, missing);
  ASSERT_FALSE(picked);
  EXPECT_EQ(picked.error(), NO_PORTAL);
}

// The portal tools/run gives the demo: it saves under the proposed name's last component in its
// folder and keeps a copy of what it is asked to open.
TEST(FileDialog, TheDemoPortalSavesIntoItsFolderAndKeepsWhatItOpens) {
  const auto printed = write_temp("print-1.pdf", "%PDF-1.5");
  const auto folder = printed.parent_path() / "saved";
  std::filesystem::create_directories(folder);
  FakePortal portal(testing::SaveFolder{folder});
  for (const std::string proposed : {"report.csv", "../up/report.csv"}) {
    const auto saved = save_file("Сохранить", proposed, {}, portal.bus());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, (folder / "report.csv").string()) << proposed;
  }
  ASSERT_TRUE(open_with_default_app(printed.string(), portal.bus()));
  EXPECT_EQ(qelt2::testing::read_file(folder / "print-1.pdf"), "%PDF-1.5");
  EXPECT_EQ(portal.opened_uris(), std::vector<std::string>{file_uri(printed)});
}

template <typename T>
std::string error_of(const qelt2::expected<T, std::string>& outcome) {
  return outcome ? "an answer" : outcome.error();
}

// The wait for a request's handle does not bound the user: a choice made long after it is taken.
TEST(FileDialog, AUserWhoTakesLongerThanTheHandleWaitStillChooses) {
  const auto printed = write_temp("slow-print.pdf", "%PDF-1.5");
  const auto folder = printed.parent_path() / "slow";
  std::filesystem::create_directories(folder);
  FakePortal portal(testing::SaveFolder{folder}, testing::Slow{std::chrono::milliseconds(1500)});
  PortalBus bus = portal.bus();
  bus.handle_wait = std::chrono::milliseconds(200);
  const auto saved = save_file("Сохранить", "report.csv", {}, bus);
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(*saved, (folder / "report.csv").string());
  EXPECT_TRUE(open_with_default_app(printed.string(), bus));
  EXPECT_TRUE(portal.closed_requests().empty());
}

// A portal that takes a request and gives no handle for it is given up on, and the request is
// closed so that no dialog it shows later stays open.
TEST(FileDialog, ARequestWhoseHandleNeverComesIsGivenUpOnAndClosed) {
  FakePortal hanging(testing::NoHandle{});
  PortalBus bus = hanging.bus();
  bus.handle_wait = std::chrono::milliseconds(200);
  EXPECT_EQ(error_of(pick_file("Открыть", {}, 1024, bus)), NO_ANSWER);
  EXPECT_EQ(error_of(save_file("Сохранить", "report.pdf", {}, bus)), NO_ANSWER);
  EXPECT_EQ(error_of(open_with_default_app(write_temp("report.pdf", "%PDF-").string(), bus)), NO_ANSWER);
  const auto closed = hanging.closed_requests();
  ASSERT_EQ(closed.size(), 3u);
  for (const std::string& path : closed) EXPECT_TRUE(path.starts_with("/org/freedesktop/portal/desktop/request/")) << path;
}

// A dialog still open when its portal leaves the bus ends: nothing is left to answer.
TEST(FileDialog, ADialogWhosePortalLeavesEnds) {
  FakePortal silent(testing::Unanswered{});
  const PortalBus bus = silent.bus();
  std::thread closer([&] {
    EXPECT_TRUE(qelt2::testing::wait_until([&] { return silent.method() == "SaveFile"; }));
    silent.leave();
  });
  EXPECT_EQ(error_of(save_file("Сохранить", "report.pdf", {}, bus)), NO_ANSWER);
  closer.join();
}

// Its open dialog offers the folder's first file, by name, that the request's filters take.
TEST(FileDialog, TheDemoPortalOpensTheFirstFileOfItsFolderThatTheFiltersTake) {
  const auto folder = write_temp("unused", "").parent_path() / "open";
  std::filesystem::create_directories(folder);
  for (const char* name : {"a-notes.txt", "b-devices.xml", "c-devices.xlsx"})
    qelt2::testing::write_file(folder / name, name);
  FakePortal portal(testing::SaveFolder{folder});
  struct Case {
    std::vector<FileFilter> filters;
    std::optional<std::string> opened;
  };
  const Case cases[] = {
      {{{"Excel", {"xls", "xlsx", "xml"}}}, "b-devices.xml"},
      {{{"PDF", {"pdf"}}, {"Excel", {"xlsx"}}}, "c-devices.xlsx"},
      {{}, "a-notes.txt"},
      {{{"PDF", {"pdf"}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto picked = pick_file("Открыть", c.filters, 1024, portal.bus());
    ASSERT_TRUE(picked) << picked.error();
    ASSERT_EQ(picked->has_value(), c.opened.has_value()) << c.opened.value_or("none");
    if (c.opened) {
      EXPECT_EQ((*picked)->content, *c.opened);
    }
  }
}

}  // namespace
}  // namespace orvel_nuv::platform
