/*
 * Runs the tabs' actions against a loopback server and checks both the requests sent and what the
 * tab's signals hold afterwards. An action raises its busy or loading flag before it returns,
 * while the reply is applied during `drain_until`; so a test starts an action, drains until the
 * flag falls and then reads the lists and the error. Failures are scripted for one request, after
 * which the server answers normally again. The role menu tests go through the mounted items, so a
 * click, its callback and the reload that follows are covered together.
 */
#include "orvel_nuv/pages/admin/admin_actions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "orvel_nuv/api/admin_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace orvel_nuv::pages::admin {

using qelt2::signal::Signal;
namespace {

// Index 9 is the last chip and 10 the first one past it, so this pair pins the upper bound of the
// lookup.
TEST(AdminActions, JournalChipsAskForTheirActionsAndTheFirstForAll) {
  EXPECT_EQ(journal_filter_action(0), std::nullopt);
  EXPECT_EQ(journal_filter_action(1), "login");
  EXPECT_EQ(journal_filter_action(3), "access_denied");
  EXPECT_EQ(journal_filter_action(9), "role_assign");
  EXPECT_EQ(journal_filter_action(10), std::nullopt);
}

using api::testing::drain_until;
using tests::fake_server::Fault;

// A signed-in operator against the loopback server, its replies applied as the UI thread would.
struct AdminServer {
  AdminServer() {
    // The test's own thread becomes the UI thread before a request goes out, so the thread that
    // drains is also the one on which replies are applied.
    qelt2::async_runtime::record_ui_thread();
    f.sign_in();
  }
  // Calls `back()`, so at least one request must have been recorded. The query comes without its
  // "?", as in "limit=200".
  std::string last_query() const { return f.server.requests().back().query; }

  api::testing::ServerFixture f;
};

TEST(AdminActions, EachJournalChipLoadsItsActionAndAFailureShowsAboveTheEntries) {
  AdminServer s;
  // Loading starts false, so seeing it true right after `filter_journal` proves that the call
  // itself raised it.
  const JournalTab tab{Signal<std::size_t>(0), Signal<bool>(false), Signal<std::vector<models::EventLog>>({}),
                       Signal<std::string>("")};
  // The position is the chip's index, and the order is the chips' own, not that of the action
  // codes. "logout" has a look in the journal but no entry here, as no chip asks for it.
  const char* const sent[] = {"",       "login",  "login_failed", "access_denied", "create",
                              "update", "delete", "rule_start",   "rule_stop",     "role_assign"};
  for (std::size_t chip = 0; chip < std::size(sent); ++chip) {
    filter_journal(s.f.client, tab, chip);
    EXPECT_EQ(tab.filter.get_untracked(), chip);
    EXPECT_TRUE(tab.loading.get_untracked());
    ASSERT_TRUE(drain_until([&] { return !tab.loading.get_untracked(); })) << chip;
    const std::string action = sent[chip];
    // For chip 0 the parameter is left out, not sent empty; chip 2 gives
    // "action=login_failed&limit=200".
    EXPECT_EQ(s.last_query(), action.empty() ? "limit=200" : "action=" + action + "&limit=200");
    // Checked before the loop, which would pass without comparing anything if the list were empty.
    // The server's journal therefore has to hold an entry for every chip's action.
    EXPECT_FALSE(tab.entries.get_untracked().empty()) << chip;
    for (const auto& entry : tab.entries.get_untracked()) {
      EXPECT_TRUE(action.empty() || models::as_str(entry.action) == action) << chip;
    }
    EXPECT_EQ(tab.error.get_untracked(), "");
  }

  // The last pass left chip 9's entries in place. The failed load below is for chip 1, so an
  // unchanged count means that the old entries stay under the new chip, with the error above them.
  const std::size_t shown = tab.entries.get_untracked().size();
  s.f.server.script("GET", "/api/event-logs", Fault::reply(503, "busy").once());
  filter_journal(s.f.client, tab, 1);
  ASSERT_TRUE(drain_until([&] { return !tab.loading.get_untracked(); }));
  EXPECT_EQ(tab.error.get_untracked(), "event_logs: Server 503: busy");
  EXPECT_EQ(tab.entries.get_untracked().size(), shown);
}

// A fresh tab per call: `loads` keeps its default, a new counter at 0, so loads of one test never
// count in another.
UsersTab empty_users_tab() {
  return {Signal<bool>(false), Signal<std::vector<models::UserSummary>>({}), Signal<std::vector<models::Role>>({}),
          Signal<std::string>("")};
}

TEST(AdminActions, ReloadingUsersReplacesBothListsOrShowsWhyNot) {
  AdminServer s;
  const UsersTab tab = empty_users_tab();
  reload_users(s.f.client, tab);
  EXPECT_TRUE(tab.busy.get_untracked());
  ASSERT_TRUE(drain_until([&] { return !tab.busy.get_untracked(); }));
  EXPECT_EQ(tab.users.get_untracked().size(), 4u);
  EXPECT_EQ(tab.roles.get_untracked().size(), 3u);
  EXPECT_EQ(tab.error.get_untracked(), "");

  // The first load left four users; this refusal must report its error without emptying them.
  s.f.server.script("GET", "/api/users", Fault::reply(500, "down").once());
  reload_users(s.f.client, tab);
  ASSERT_TRUE(drain_until([&] { return !tab.busy.get_untracked(); }));
  EXPECT_EQ(tab.error.get_untracked(), "users: Server 500: down");
  EXPECT_EQ(tab.users.get_untracked().size(), 4u);
}

TEST(AdminActions, OfTwoUsersLoadsOnlyTheNewestIsShown) {
  AdminServer s;
  const UsersTab tab = empty_users_tab();
  // A reload asks for the roles as well, so requests are counted by path and not by their total.
  const auto is_users = [](const tests::fake_server::RecordedRequest& r) { return r.path == "/api/users"; };
  const auto users_requests = [&] { return std::ranges::count_if(s.f.server.requests(), is_users); };
  // The first load gets a 500 after 300 ms, long enough for the second to overtake it.
  Fault stale = Fault::reply(500, "stale");
  stale.delay = std::chrono::milliseconds(300);
  s.f.server.script("GET", "/api/users", stale.once());
  reload_users(s.f.client, tab);
  // Without this wait the second load could reach the server first and take the one scripted
  // reply, and the stale load would then be the good one.
  ASSERT_TRUE(s.f.server.wait_for_request(is_users));
  reload_users(s.f.client, tab);
  // A cleared flag alone would not show that the second request had been made, hence the count as
  // well.
  ASSERT_TRUE(drain_until([&] { return users_requests() == 2 && !tab.busy.get_untracked(); }));
  EXPECT_EQ(tab.users.get_untracked().size(), 4u);
  // A load answered well after the stale one, so that its arrival means the stale one is in.
  s.f.server.script("GET", "/api/users", Fault::delayed(std::chrono::milliseconds(3000)).once());
  bool later = false;
  // Goes straight to the API and writes to no tab; it merely marks time. Its 3000 ms outlast the
  // stale reply's 300 ms, so had that reply been applied, the error would by then read "users:
  // Server 500: stale".
  api::load_users_task(s.f.client, [&](api::UsersAndRoles) { later = true; });
  ASSERT_TRUE(drain_until([&] { return later; }));
  EXPECT_EQ(tab.error.get_untracked(), "");
  EXPECT_EQ(tab.users.get_untracked().size(), 4u);
}

// A user row's role menu, mounted alone; items are clicked through the tree.
struct RoleMenu : AdminServer {
  // The lists are fetched directly and not put into `tab`, which stays empty. Whatever it holds
  // later was brought by the reload after a click. The server's users must include "guest".
  RoleMenu() {
    const auto users = api::get_users(f.client);
    const auto roles = api::get_roles(f.client);
    EXPECT_TRUE(users && roles);
    const auto guest = std::ranges::find(users->users, std::string("guest"), &models::UserSummary::username);
    user_id = guest->id;
    qelt2::widgets::containers::Column column;
    for (auto& item : user_role_dropdown_items(f.client, tab, menu_open, user_id, *roles)) column.child(item);
    h.mount(column);
    h.frame();
  }

  // An item is a chain of single children, detector, box, padding and text, which `labels` walks
  // down with this.
  qelt2::NodeId only_child(qelt2::NodeId id) const {
    const auto& children = h.tree.node(id)->children;
    EXPECT_EQ(children.size(), 1u);
    return children.front();
  }
  // Each item's label, checked to sit in a dropdown-item box padded 12 by 6.
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (std::size_t i = 0; h.find("GestureDetector", i); ++i) {
      const qelt2::NodeId box = only_child(*h.find("GestureDetector", i));
      EXPECT_EQ(h.tree.element(box)->classes(), std::vector<std::string>{"dropdown-item"});
      const qelt2::NodeId padding = only_child(box);
      EXPECT_EQ(h.element<qelt2::widgets::containers::PaddingElement>(padding).insets(),
                (std::array<float, 4>{12, 12, 6, 6}));
      out.push_back(h.element<qelt2::widgets::basic::TextElement>(only_child(padding)).shown_text(1000));
    }
    return out;
  }
  // Clicks the item and waits for the reloaded lists.
  void choose(std::size_t item) {
    // Opened first, so that finding it closed below shows that the click closed it.
    menu_open.set(true);
    const auto r = h.tree.element(*h.find("GestureDetector", item))->bounds();
    h.press(r.x + r.width / 2, r.y + r.height / 2);
    h.release(r.x + r.width / 2, r.y + r.height / 2);
    // Both hold before anything is drained: closing the menu and raising the flag do not wait for
    // the server.
    EXPECT_FALSE(menu_open.get_untracked());
    EXPECT_TRUE(tab.busy.get_untracked());
    EXPECT_TRUE(drain_until([&] { return !tab.busy.get_untracked(); }));
  }
  std::optional<std::string> guest_role() const {
    const auto& users = tab.users.get_untracked();
    const auto guest = std::ranges::find(users, user_id, &models::UserSummary::id);
    // A user who is not listed gives "missing", while no value means a listed user without a role.
    // Otherwise an empty list would pass for a role taken away.
    return guest == users.end() ? std::optional<std::string>("missing") : guest->role_id;
  }
  // The newest PUT the server received, as its path and body.
  std::string last_assignment() const {
    const auto requests = f.server.requests();
    // Searched from the back, because the reload's GET requests follow the PUT and the last
    // request is not the assignment.
    const auto put = std::ranges::find(requests.rbegin(), requests.rend(), std::string("PUT"),
                                       &tests::fake_server::RecordedRequest::method);
    return put == requests.rend() ? "none" : put->path + " " + put->body;
  }

  UsersTab tab = empty_users_tab();
  Signal<bool> menu_open{false};
  std::string user_id;
  qelt2::widgets::testing::WidgetHarness h{{.viewport = {400, 300}}};
};

TEST(AdminActions, ARoleItemAssignsItsRoleAndTheListsFollow) {
  RoleMenu menu;
  EXPECT_EQ(menu.labels(), (std::vector<std::string>{"(без роли)", "Администратор", "Наблюдатель", "Инженер"}));

  // Item 0 takes the role away, so item n stands for role n - 1: item 2 is the second role,
  // "viewer".
  menu.choose(2);
  EXPECT_EQ(menu.last_assignment(), "/api/users/" + menu.user_id + R"(/role {"role_id":"viewer"})");
  EXPECT_EQ(menu.guest_role(), "viewer");
  EXPECT_EQ(menu.tab.roles.get_untracked().size(), 3u);

  menu.choose(0);
  // Taking the role away sends an explicit null; the key is not left out.
  EXPECT_EQ(menu.last_assignment(), "/api/users/" + menu.user_id + R"(/role {"role_id":null})");
  EXPECT_EQ(menu.guest_role(), std::nullopt);
  EXPECT_EQ(menu.tab.error.get_untracked(), "");
}

TEST(AdminActions, ARefusedAssignmentIsShownUntilOneIsAccepted) {
  RoleMenu menu;
  menu.f.server.script("PUT", "/api/users/{id}/role", Fault::reply(403, "forbidden").once());
  menu.choose(1);
  EXPECT_EQ(menu.tab.error.get_untracked(), "assign_role: Server 403: forbidden");
  EXPECT_EQ(menu.guest_role(), std::nullopt);
  // The tab started empty, so four users mean that the lists are reloaded after a refusal too, and
  // that this reload leaves the refusal's message standing.
  EXPECT_EQ(menu.tab.users.get_untracked().size(), 4u);

  menu.choose(3);
  EXPECT_EQ(menu.tab.error.get_untracked(), "");
  EXPECT_EQ(menu.guest_role(), "engineer");
}

}  // namespace
}  // namespace orvel_nuv::pages::admin
