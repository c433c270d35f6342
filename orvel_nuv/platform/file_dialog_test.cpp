#include "orvel_nuv/platform/file_dialog.h"

#include <gtest/gtest.h>

#include "orvel_nuv/platform/testing/fake_portal.h"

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

}  // namespace
}  // namespace orvel_nuv::platform
