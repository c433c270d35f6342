#include "orvel_nuv/components/callbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "orvel_nuv/api/admin_calls.h"
#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace orvel_nuv::components::callbacks {
namespace {

TEST(Callbacks, NumbersReadWithOneLeadingPlusAtMost) {
  struct Case {
    const char* text;
    std::optional<std::size_t> index;
    std::uint64_t secs;
  };
  const Case cases[] = {
      {"0", 0, 0},         {"+12", 12, 12},      {"", std::nullopt, 0}, {"+", std::nullopt, 0},
      {"-", std::nullopt, 0}, {"-1", std::nullopt, 0}, {"2a", std::nullopt, 0}, {"++1", std::nullopt, 0},
      {"abc", std::nullopt, 0}, {"18446744073709551615", std::size_t{18446744073709551615u}, 18446744073709551615u},
      {"18446744073709551616", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_index(c.text), c.index) << c.text;
    EXPECT_EQ(parse_interval_secs(c.text), c.secs) << c.text;
  }
}

std::vector<models::Device> three_devices() {
  std::vector<models::Device> devices(3);
  for (std::size_t i = 0; i < devices.size(); ++i) devices[i].id = json::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(i + 1)).value();
  return devices;
}

TEST(Callbacks, TheRefreshIntervalIsStoredAndSaved) {
  const context::AppCtx app = context::testing::test_app_ctx();
  Signal<std::uint64_t> interval(60);
  set_refresh_interval(app, interval, "+10");
  EXPECT_EQ(interval.get_untracked(), 10u);
  EXPECT_EQ(app.settings->snapshot().refresh_interval_secs, 10u);
  set_refresh_interval(app, interval, "abc");
  EXPECT_EQ(interval.get_untracked(), 0u);
  EXPECT_EQ(app.settings->snapshot().refresh_interval_secs, 0u);
}

TEST(Callbacks, AGanttBarOpensTheRuleDialogOnItsRule) {
  Signal<std::optional<json::Uuid>> edited(std::nullopt);
  Signal<bool> open(false);
  const json::Uuid rule = three_devices()[2].id;
  open_gantt_rule(edited, open, rule)();
  EXPECT_EQ(edited.get_untracked(), rule);
  EXPECT_TRUE(open.get_untracked());
}

TEST(Callbacks, ATrafficRowOpensTheDevicesPageWithItsDeviceSelected) {
  const context::AppCtx app = context::testing::test_app_ctx();
  const json::Uuid device = three_devices()[1].id;
  app.selected_device.set(three_devices()[0].id);
  open_device_from_traffic(app, device);
  EXPECT_EQ(app.current_page.get_untracked(), "devices");
  EXPECT_EQ(app.current_tab.get_untracked(), 2u);
  EXPECT_EQ(app.selected_device.get_untracked(), device);
}

TEST(Callbacks, TogglingAFlagTwiceOpensAndCloses) {
  Signal<bool> flag(false);
  const auto toggle = toggle_flag(flag);
  toggle();
  EXPECT_TRUE(flag.get_untracked());
  toggle();
  EXPECT_FALSE(flag.get_untracked());
}

TEST(Callbacks, ConfirmingADeviceDeletionDropsItAtOnceAndClearsTheSelection) {
  const context::AppCtx app = context::testing::test_app_ctx();
  auto devices = three_devices();
  devices.push_back(devices[1]);
  app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  app.selected_device.set(devices[1].id);
  Signal<bool> open(true);
  // Nothing listens there; what a refusal puts back is the next test's.
  auto cell = std::make_shared<qelt2::Guarded<DeleteDeviceCell>>(
      DeleteDeviceCell{api::ApiClient("http://127.0.0.1:9"), devices[1].id, app.devices, app.selected_device});

  cancel_delete_device(open, cell);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_EQ(app.devices.get_untracked()->size(), 4u);
  EXPECT_EQ(cell->lock()->pending, devices[1].id);

  open.set(true);
  confirm_delete_device(open, cell);
  EXPECT_FALSE(open.get_untracked());
  ASSERT_EQ(app.devices.get_untracked()->size(), 2u);
  EXPECT_EQ(app.devices.get_untracked()->at(0).id, devices[0].id);
  EXPECT_EQ(app.devices.get_untracked()->at(1).id, devices[2].id);
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(app.selected_device.get_untracked(), std::nullopt);
}

TEST(Callbacks, ARefusedDeviceDeletionPutsTheDeviceBackInItsPlaceAndTellsTheUser) {
  qelt2::async_runtime::record_ui_thread();
  api::testing::ServerFixture f;
  f.sign_in();
  const context::AppCtx app = context::testing::test_app_ctx();
  const auto listed = api::get_devices(f.client);
  ASSERT_TRUE(listed && listed->size() > 3);
  const std::vector<models::Device> devices(listed->begin(), listed->begin() + 3);
  app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  f.server.script("DELETE", "/api/devices/{id}", tests::fake_server::Fault::reply(500, "нет").once());
  Signal<bool> open(true);
  auto cell = std::make_shared<qelt2::Guarded<DeleteDeviceCell>>(
      DeleteDeviceCell{f.client, devices[1].id, app.devices, app.selected_device, app.notice});
  confirm_delete_device(open, cell);
  EXPECT_EQ(app.devices.get_untracked()->size(), 2u);
  ASSERT_TRUE(api::testing::drain_until([&] { return app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(app.notice.get_untracked()->text_key, "device.delete_failed");
  EXPECT_EQ(*app.devices.get_untracked(), devices);

  // An accepted deletion stays done.
  open.set(true);
  context::dismiss_notice(app.notice);
  confirm_delete_device(open, cell);
  ASSERT_TRUE(api::testing::drain_until([&] {
    const auto requests = f.server.requests();
    return std::ranges::count(requests, std::string("DELETE"), &tests::fake_server::RecordedRequest::method) == 2;
  }));
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(app.devices.get_untracked()->size(), 2u);
  EXPECT_FALSE(app.notice.get_untracked());
}

TEST(Callbacks, CancellingAnArchiveDeletionForgetsItSoALaterConfirmSendsNothing) {
  qelt2::async_runtime::record_ui_thread();
  api::testing::ServerFixture f;
  f.sign_in();
  const json::Uuid device = *json::Uuid::parse("3fcb4b70-f79a-4ffc-a71b-9592244ececa");
  const api::ArchiveDeletion cancelled{device, "all"};
  const api::ArchiveDeletion confirmed{device, "day", std::nullopt, 2026, 3, 5};
  const Signal<std::uint32_t> reload(0);
  Signal<bool> open(true);
  auto cell = std::make_shared<qelt2::Guarded<DeleteArchiveCell>>(DeleteArchiveCell{f.client, cancelled, reload});
  cancel_delete_archive(open, cell);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_FALSE(cell->lock()->pending);
  open.set(true);
  confirm_delete_archive(open, cell);
  EXPECT_FALSE(open.get_untracked());

  // A deletion confirmed afterwards shows that a send reaches the log; the cancelled one, had
  // it been sent, would have left before it.
  cell->lock()->pending = confirmed;
  confirm_delete_archive(open, cell);
  ASSERT_TRUE(api::testing::drain_until([&] { return reload.get_untracked() == 1; }));
  std::vector<std::string> deletions;
  for (const auto& request : f.server.requests()) {
    if (request.method == "DELETE") deletions.push_back(request.path + "?" + request.query);
  }
  EXPECT_EQ(deletions, std::vector<std::string>{api::archive_deletion_path(confirmed)});
}

TEST(Callbacks, JournalChipsAskForTheirActionsAndTheFirstForAll) {
  EXPECT_EQ(journal_filter_action(0), std::nullopt);
  EXPECT_EQ(journal_filter_action(1), "login");
  EXPECT_EQ(journal_filter_action(3), "access_denied");
  EXPECT_EQ(journal_filter_action(9), "role_assign");
  EXPECT_EQ(journal_filter_action(10), std::nullopt);
}

TEST(Callbacks, NewestFirstKeepsReadingsOfOneInstantInTheirOrder) {
  std::vector<models::Reading> readings(4);
  const auto at = [](std::int64_t s) { return json::DateTime{std::chrono::sys_seconds{std::chrono::seconds{s}}, 0}; };
  readings[0].timestamp = at(10);
  readings[1].timestamp = at(30);
  readings[2].timestamp = at(10);
  readings[3].timestamp = at(20);
  // Each reading is told by how many values it carries.
  for (std::size_t i = 0; i < readings.size(); ++i) readings[i].values.resize(i);
  std::stable_sort(readings.begin(), readings.end(), newest_reading_first);
  std::vector<std::size_t> order;
  for (const auto& r : readings) order.push_back(r.values.size());
  EXPECT_EQ(order, (std::vector<std::size_t>{1, 3, 0, 2}));
}

using api::testing::drain_until;
using tests::fake_server::Fault;

// A signed-in operator against the loopback server, its replies applied as the UI thread would.
struct AdminServer {
  AdminServer() {
    qelt2::async_runtime::record_ui_thread();
    f.sign_in();
  }
  std::string last_query() const { return f.server.requests().back().query; }

  api::testing::ServerFixture f;
};

TEST(AdminCallbacks, EachJournalChipLoadsItsActionAndAFailureShowsAboveTheEntries) {
  AdminServer s;
  const context::JournalTab tab{Signal<std::size_t>(0), Signal<bool>(false), Signal<std::vector<models::EventLog>>({}),
                                Signal<std::string>("")};
  const char* const sent[] = {"",       "login",  "login_failed", "access_denied", "create",
                              "update", "delete", "rule_start",   "rule_stop",     "role_assign"};
  for (std::size_t chip = 0; chip < std::size(sent); ++chip) {
    filter_journal(s.f.client, tab, chip);
    EXPECT_EQ(tab.filter.get_untracked(), chip);
    EXPECT_TRUE(tab.loading.get_untracked());
    ASSERT_TRUE(drain_until([&] { return !tab.loading.get_untracked(); })) << chip;
    const std::string action = sent[chip];
    EXPECT_EQ(s.last_query(), action.empty() ? "limit=200" : "action=" + action + "&limit=200");
    EXPECT_FALSE(tab.entries.get_untracked().empty()) << chip;
    for (const auto& entry : tab.entries.get_untracked()) {
      EXPECT_TRUE(action.empty() || models::as_str(entry.action) == action) << chip;
    }
    EXPECT_EQ(tab.error.get_untracked(), "");
  }

  const std::size_t shown = tab.entries.get_untracked().size();
  s.f.server.script("GET", "/api/event-logs", Fault::reply(503, "busy").once());
  filter_journal(s.f.client, tab, 1);
  ASSERT_TRUE(drain_until([&] { return !tab.loading.get_untracked(); }));
  EXPECT_EQ(tab.error.get_untracked(), "event_logs: Server 503: busy");
  EXPECT_EQ(tab.entries.get_untracked().size(), shown);
}

context::UsersTab empty_users_tab() {
  return {Signal<bool>(false), Signal<std::vector<models::UserSummary>>({}), Signal<std::vector<models::Role>>({}),
          Signal<std::string>("")};
}

TEST(AdminCallbacks, ReloadingUsersReplacesBothListsOrShowsWhyNot) {
  AdminServer s;
  const context::UsersTab tab = empty_users_tab();
  reload_users(s.f.client, tab);
  EXPECT_TRUE(tab.busy.get_untracked());
  ASSERT_TRUE(drain_until([&] { return !tab.busy.get_untracked(); }));
  EXPECT_EQ(tab.users.get_untracked().size(), 4u);
  EXPECT_EQ(tab.roles.get_untracked().size(), 3u);
  EXPECT_EQ(tab.error.get_untracked(), "");

  s.f.server.script("GET", "/api/users", Fault::reply(500, "down").once());
  reload_users(s.f.client, tab);
  ASSERT_TRUE(drain_until([&] { return !tab.busy.get_untracked(); }));
  EXPECT_EQ(tab.error.get_untracked(), "users: Server 500: down");
  EXPECT_EQ(tab.users.get_untracked().size(), 4u);
}

TEST(AdminCallbacks, OfTwoUsersLoadsOnlyTheNewestIsShown) {
  AdminServer s;
  const context::UsersTab tab = empty_users_tab();
  const auto is_users = [](const tests::fake_server::RecordedRequest& r) { return r.path == "/api/users"; };
  const auto users_requests = [&] { return std::ranges::count_if(s.f.server.requests(), is_users); };
  Fault stale = Fault::reply(500, "stale");
  stale.delay = std::chrono::milliseconds(300);
  s.f.server.script("GET", "/api/users", stale.once());
  reload_users(s.f.client, tab);
  ASSERT_TRUE(s.f.server.wait_for_request(is_users));
  reload_users(s.f.client, tab);
  ASSERT_TRUE(drain_until([&] { return users_requests() == 2 && !tab.busy.get_untracked(); }));
  EXPECT_EQ(tab.users.get_untracked().size(), 4u);
  // A load answered well after the stale one, so that its arrival means the stale one is in.
  s.f.server.script("GET", "/api/users", Fault::delayed(std::chrono::milliseconds(3000)).once());
  bool later = false;
  api::load_users_task(s.f.client, [&](api::UsersAndRoles) { later = true; });
  ASSERT_TRUE(drain_until([&] { return later; }));
  EXPECT_EQ(tab.error.get_untracked(), "");
  EXPECT_EQ(tab.users.get_untracked().size(), 4u);
}

// A user row's role menu, mounted alone; items are clicked through the tree.
struct RoleMenu : AdminServer {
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
    menu_open.set(true);
    const auto r = h.tree.element(*h.find("GestureDetector", item))->bounds();
    h.press(r.x + r.width / 2, r.y + r.height / 2);
    h.release(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_FALSE(menu_open.get_untracked());
    EXPECT_TRUE(tab.busy.get_untracked());
    EXPECT_TRUE(drain_until([&] { return !tab.busy.get_untracked(); }));
  }
  std::optional<std::string> guest_role() const {
    const auto& users = tab.users.get_untracked();
    const auto guest = std::ranges::find(users, user_id, &models::UserSummary::id);
    return guest == users.end() ? std::optional<std::string>("missing") : guest->role_id;
  }
  // The newest PUT the server received, as its path and body.
  std::string last_assignment() const {
    const auto requests = f.server.requests();
    const auto put = std::ranges::find(requests.rbegin(), requests.rend(), std::string("PUT"),
                                       &tests::fake_server::RecordedRequest::method);
    return put == requests.rend() ? "none" : put->path + " " + put->body;
  }

  context::UsersTab tab = empty_users_tab();
  Signal<bool> menu_open{false};
  std::string user_id;
  qelt2::widgets::testing::WidgetHarness h{{.viewport = {400, 300}}};
};

TEST(AdminCallbacks, ARoleItemAssignsItsRoleAndTheListsFollow) {
  RoleMenu menu;
  EXPECT_EQ(menu.labels(), (std::vector<std::string>{"(без роли)", "Администратор", "Наблюдатель", "Инженер"}));

  menu.choose(2);
  EXPECT_EQ(menu.last_assignment(), "/api/users/" + menu.user_id + R"(/role {"role_id":"viewer"})");
  EXPECT_EQ(menu.guest_role(), "viewer");
  EXPECT_EQ(menu.tab.roles.get_untracked().size(), 3u);

  menu.choose(0);
  EXPECT_EQ(menu.last_assignment(), "/api/users/" + menu.user_id + R"(/role {"role_id":null})");
  EXPECT_EQ(menu.guest_role(), std::nullopt);
  EXPECT_EQ(menu.tab.error.get_untracked(), "");
}

TEST(AdminCallbacks, ARefusedAssignmentIsShownUntilOneIsAccepted) {
  RoleMenu menu;
  menu.f.server.script("PUT", "/api/users/{id}/role", Fault::reply(403, "forbidden").once());
  menu.choose(1);
  EXPECT_EQ(menu.tab.error.get_untracked(), "assign_role: Server 403: forbidden");
  EXPECT_EQ(menu.guest_role(), std::nullopt);
  EXPECT_EQ(menu.tab.users.get_untracked().size(), 4u);

  menu.choose(3);
  EXPECT_EQ(menu.tab.error.get_untracked(), "");
  EXPECT_EQ(menu.guest_role(), "engineer");
}

}  // namespace
}  // namespace orvel_nuv::components::callbacks
