/*
 * Mounts the whole page for a user with chosen rights and checks the texts it draws and the
 * requests it sends to a loopback server. A reply first changes signals and shows after another
 * frame, so `wait_for_text` draws one at every try. Clicks go by position: a label is looked up in
 * the harness's text dump and pressed where it was drawn.
 */
#include "orvel_nuv/pages/admin/admin_page.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/admin_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::pages::admin {
namespace {

using api::testing::drain_until;
using components::testing::FrameHarness;
using models::Permission;
using tests::fake_server::Fault;
using tests::fake_server::RecordedRequest;

// The page signed in to a loopback server with the given rights.
struct Page : FrameHarness {
  api::testing::ServerFixture f;
  std::unique_ptr<qelt2::widget::Widget> page;

  explicit Page(std::vector<Permission> rights) {
    qelt2::async_runtime::record_ui_thread();
    // The provided context shares the client's state: point it at the server.
    auth.api.set_base_url(f.server.base_url());
    auth.api.set_token(f.sign_in());
    auth.current_user.set(components::testing::signed_in(std::move(rights)));
    // Address, token and rights have to be set before this, since the page may start loading as
    // soon as it is built and mounted.
    page = admin_page();
    h.mount(*page);
    h.frame();
  }
  bool wait_for_text(std::string_view text) {
    return drain_until([&] {
      h.frame();
      return shows_text(text);
    });
  }
  std::size_t count(std::string_view path) const {
    std::size_t n = 0;
    // The comparison adds 0 or 1. The query is recorded apart from the path, so differently
    // filtered loads count together.
    for (const RecordedRequest& r : f.server.requests()) n += r.path == path;
    return n;
  }
  void click_text(std::string_view text) {
    const std::string dump = h.dump();
    // The quotes make this an exact match, so a role's name does not hit the line "Роль: " with
    // the same name. Of several equal labels the first in the dump is clicked.
    const auto at = dump.find("text \"" + std::string(text) + "\"");
    ASSERT_NE(at, std::string::npos) << text;
    float x = 0, y = 0;
    // The 8 covers the six characters before the label, its closing quote and one separator.
    // "Роли" takes 8 bytes in UTF-8, so its coordinates start 16 bytes after the match.
    std::sscanf(dump.c_str() + at + text.size() + 8, "%f,%f", &x, &y);
    h.press(x + 2, y + 2);
    h.release(x + 2, y + 2);
    h.frame();
  }
};

TEST(AdminPage, UsersShowWithTheirRolesAndAManagerAssignsOne) {
  Page p({Permission::UsersRead, Permission::UsersManage});
  EXPECT_TRUE(p.shows_text("Загрузка..."));
  ASSERT_TRUE(p.wait_for_text("viewer")) << p.h.dump();
  EXPECT_FALSE(p.shows_text("Загрузка..."));
  EXPECT_TRUE(p.shows_text("Роль: Наблюдатель"));
  EXPECT_TRUE(p.shows_text("Роль: \u2014"));
  // A closed role menu takes no room: the card is its line and its paddings.
  EXPECT_LT(p.bounds_of("card").height, 100) << p.bounds_of("card").height;
  p.click_text("Назначить роль");
  ASSERT_TRUE(p.shows_text("(без роли)"));
  const auto users = api::get_users(p.f.client);
  ASSERT_TRUE(users);
  // The click above hit the first "Назначить роль" in the dump, so the request must name the first
  // user of the list.
  const models::UserSummary& first = users->users.front();
  const auto roles = api::get_roles(p.f.client);
  ASSERT_TRUE(roles && !roles->empty());
  p.click_text(roles->back().name);
  const auto put = p.f.server.wait_for_request([](const RecordedRequest& r) { return r.method == "PUT"; });
  ASSERT_TRUE(put);
  EXPECT_EQ(put->path, "/api/users/" + first.id + "/role");
  EXPECT_EQ(put->body, R"({"role_id":")" + roles->back().id + R"("})");
  ASSERT_TRUE(p.wait_for_text("Роль: " + roles->back().name));
}

TEST(AdminPage, AReaderWhoMayNotManageSeesTheUsersWithoutTheAssignButton) {
  Page p({Permission::UsersRead});
  ASSERT_TRUE(p.wait_for_text("Роль: Наблюдатель")) << p.h.dump();
  EXPECT_FALSE(p.shows_text("Назначить роль"));
}

TEST(AdminPage, WithoutTheRightTheTabIsDeniedAndNothingIsAsked) {
  // This right opens neither the users tab, where the page starts, nor the journal. As
  // `journal_tab` starts a load when built, a count of 0 also shows that its builder was not run.
  Page p({Permission::RolesRead});
  EXPECT_TRUE(p.shows_text("Недостаточно прав"));
  p.click_text("Аудит");
  EXPECT_TRUE(p.shows_text("Недостаточно прав"));
  EXPECT_EQ(p.count("/api/users"), 0u);
  EXPECT_EQ(p.count("/api/event-logs"), 0u);
}

TEST(AdminPage, RolesShowAsCardsWithTheirPermissions) {
  Page p({Permission::RolesRead});
  p.click_text("Роли");
  ASSERT_TRUE(p.wait_for_text("system")) << p.h.dump();
  EXPECT_TRUE(p.shows_text("users:read"));
  EXPECT_TRUE(p.shows_text("— Просмотр пользователей"));
  EXPECT_TRUE(p.shows_text("CRUD ролей — через nuv_shell"));
  EXPECT_FALSE(p.shows_text("Нет ролей"));
}

TEST(AdminPage, AFailedRolesLoadShowsItsErrorAndNoCards) {
  Page p({Permission::RolesRead});
  p.f.server.script("GET", "/api/roles", Fault::reply(500, "down").once());
  p.click_text("Роли");
  ASSERT_TRUE(p.wait_for_text("roles: Server 500: down")) << p.h.dump();
  // After a failure the list is empty as well, but that must not be reported as there being no
  // roles.
  EXPECT_FALSE(p.shows_text("Нет ролей"));
  EXPECT_FALSE(p.shows_text("system"));
}

TEST(AdminPage, TheJournalSendsItsActionFilterAndLimit) {
  Page p({Permission::JournalRead});
  p.click_text("Аудит");
  ASSERT_TRUE(p.f.server.wait_for_request([](const RecordedRequest& r) { return r.path == "/api/event-logs"; }));
  ASSERT_TRUE(p.wait_for_text("login")) << p.h.dump();
  p.click_text("LoginFailed");
  // One load came from opening the tab and one from the chip.
  ASSERT_TRUE(drain_until([&] { return p.count("/api/event-logs") == 2; }));
  std::vector<std::string> queries;
  for (const RecordedRequest& r : p.f.server.requests())
    if (r.path == "/api/event-logs") queries.push_back(r.query);
  EXPECT_EQ(queries, (std::vector<std::string>{"limit=200", "action=login_failed&limit=200"}));
  // Entries of the unfiltered load stay on screen until the filtered reply arrives, so looking for
  // "logout" earlier could find an old row.
  ASSERT_TRUE(drain_until([&] {
    p.h.frame();
    return !p.shows_text("Загрузка...");
  }));
  EXPECT_FALSE(p.shows_text("logout"));
}

}  // namespace
}  // namespace orvel_nuv::pages::admin
