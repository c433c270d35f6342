#include "orvel_nuv/pages/settings/servers_tab.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/pages/settings/server_actions.h"
#include "orvel_nuv/pages/settings/settings_page.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/utf8.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/overlay/dialog.h"
#include "qelt2/widgets/scroll/page.h"

namespace orvel_nuv::pages::settings {
namespace {

namespace fs = std::filesystem;
using api::testing::drain_until;

std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two loopback servers, an account signed in on each, the first in use, and a configuration
// folder of the test's own.
struct TwoServers {
  api::testing::ServerFixture first;
  api::testing::ServerFixture second;
  fs::path dir = fs::temp_directory_path() / ("orvel-nuv-settings-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  config::FileKeyStore keys{dir / "token.key"};
  std::string first_token = first.sign_in("operator");
  std::string second_token = second.sign_in("viewer");
  components::testing::FrameHarness f;
  std::vector<std::unique_ptr<qelt2::testing::LogCapture>> logs;

  TwoServers() {
    fs::create_directories(dir);
    for (const std::string_view target : {"orvel_nuv::config", "orvel_nuv::pages::settings::server",
                                          "orvel_nuv::components::header", "orvel_nuv::api::client", "orvel_nuv"})
      logs.push_back(std::make_unique<qelt2::testing::LogCapture>(target));
    config::Settings settings;
    settings.servers = {
        {"s1", "First", first.server.base_url(), {{"a1", "operator", "Оператор", first_token}}, "a1"},
        {"s2", "Second", second.server.base_url(), {{"a2", "viewer", std::nullopt, second_token}}, "a2"},
    };
    settings.active_server_id = "s1";
    f.app = context::make_app_ctx(settings, qelt2::signal::Signal<std::string>(""), nullptr,
                                  config::ConfigFile{dir / "config.json", &keys});
    f.auth.api = first.client;
    f.auth.current_user.set(components::testing::signed_in());
    qelt2::provide_context(f.app);
    qelt2::provide_context(f.auth);
  }
  ~TwoServers() {
    f.app.settings->flush(std::chrono::seconds(30));
    fs::remove_all(dir);
  }

  config::Settings saved() { return f.app.settings->snapshot(); }
  std::string file() {
    f.app.settings->flush(std::chrono::seconds(30));
    return read_text(dir / "config.json");
  }

  // No token in the file, in a log line or on the screen.
  void expect_tokens_hidden() {
    f.h.frame();
    const std::string dump = f.h.dump();
    for (const std::string& token : {first_token, second_token}) {
      ASSERT_FALSE(token.empty());
      EXPECT_EQ(file().find(token), std::string::npos);
      EXPECT_EQ(dump.find(token), std::string::npos);
      for (const auto& log : logs)
        for (const std::string& line : log->messages()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
  }
};

TEST(ServersTab, AddingAServerNeedsAnAddressAndNamesItByTheAddressWhenUnnamed) {
  TwoServers t;
  const ServersTab tab;
  tab.add_server_form_open.set(true);
  add_server(t.f.app, tab);
  EXPECT_EQ(t.saved().servers.size(), 2u) << "an empty address adds nothing";
  EXPECT_TRUE(tab.add_server_form_open.get_untracked());

  tab.new_server_url.set("http://10.0.0.9:20070");
  add_server(t.f.app, tab);
  const config::Settings saved = t.saved();
  ASSERT_EQ(saved.servers.size(), 3u);
  EXPECT_EQ(saved.servers[2].name, "http://10.0.0.9:20070");
  EXPECT_EQ(saved.servers[2].id.size(), 36u);
  EXPECT_EQ(saved.active_server_id, "s1");
  EXPECT_FALSE(tab.add_server_form_open.get_untracked());
  EXPECT_EQ(tab.new_server_url.get_untracked(), "");
  EXPECT_NE(t.file().find("http://10.0.0.9:20070"), std::string::npos);
  t.expect_tokens_hidden();
}

TEST(ServersTab, DeletingTheAccountInUseSignsTheClientOutAndForgetsItsToken) {
  TwoServers t;
  const ServersTab tab;
  delete_account(t.f.auth, t.f.app, tab, "s2", "a2");
  EXPECT_EQ(t.f.auth.api.token(), t.first_token) << "an account the client does not use leaves it signed in";
  EXPECT_TRUE(t.f.auth.current_user.get_untracked());

  delete_account(t.f.auth, t.f.app, tab, "s1", "a1");
  EXPECT_FALSE(t.f.auth.api.token());
  EXPECT_FALSE(t.f.auth.current_user.get_untracked());
  const config::Settings saved = t.saved();
  EXPECT_TRUE(saved.servers[0].accounts.empty());
  EXPECT_FALSE(saved.servers[0].active_account_id);
  EXPECT_EQ(t.file().find("\"a1\""), std::string::npos);
  t.expect_tokens_hidden();
}

TEST(ServersTab, DeletingTheServerInUseMovesTheClientOntoTheNextOrSignsItOut) {
  TwoServers t;
  const ServersTab tab;
  delete_server(t.f.auth, t.f.app, tab, "s1");
  EXPECT_EQ(t.saved().active_server_id, "s2");
  EXPECT_EQ(t.f.auth.api.base_url(), t.second.server.base_url());
  EXPECT_EQ(t.f.auth.api.token(), t.second_token) << "the next server's saved login";
  EXPECT_EQ(t.f.app.active_server_id.get_untracked(), "s2");
  ASSERT_TRUE(drain_until([&] { return !t.f.auth.busy.get_untracked(); }));
  EXPECT_TRUE(t.f.auth.current_user.get_untracked());

  // The last server goes: nothing saved is left to sign in with.
  delete_server(t.f.auth, t.f.app, tab, "s2");
  EXPECT_FALSE(t.saved().active_server_id);
  EXPECT_FALSE(t.f.auth.api.token());
  EXPECT_FALSE(t.f.auth.current_user.get_untracked());
  EXPECT_EQ(t.f.auth.api.base_url(), std::string(config::DEFAULT_SERVER_URL));
  t.expect_tokens_hidden();
}

TEST(ServersTab, AddingAnAccountMakesTheServerActiveAndAsksForALogin) {
  TwoServers t;
  add_account(t.f.auth, t.f.app, "s2");
  EXPECT_EQ(t.saved().active_server_id, "s2");
  EXPECT_EQ(t.saved().servers[1].accounts.size(), 1u) << "the saved account stays";
  EXPECT_FALSE(t.f.auth.api.token());
  EXPECT_FALSE(t.f.auth.current_user.get_untracked());
}

// The servers tab of the page as the account menu opens it.
struct OpenTab : TwoServers {
  explicit OpenTab(float width = 1280) {
    // Tall enough for the whole pane: the buttons are clicked where they are laid out.
    f.h.viewport = {width, 3000};
    f.h.tree.layout_state().viewport_size = f.h.viewport;
    context::open_settings(f.app, context::SettingsTab::Servers, false);
    page = settings_page();
    f.h.mount(*page);
    f.h.frame();
  }
  bool wait_for_text(const std::string& text) {
    return drain_until([&] {
      f.h.frame();
      return f.shows_text(text);
    });
  }
  // The first button with the label.
  std::optional<qelt2::NodeId> button(std::string_view label) {
    for (std::size_t i = 0;; ++i) {
      const auto id = f.h.find("Button", i);
      if (!id) return std::nullopt;
      const auto info = f.h.tree.element(*id)->accessibility();
      if (info && info->name == label) return id;
    }
  }
  bool enabled(std::string_view label) {
    const auto id = button(label);
    return id && !f.h.tree.element(*id)->accessibility()->disabled;
  }
  // Clicked through the tree, where the page has laid the button out.
  void click_button(std::string_view label) {
    const auto id = button(label);
    ASSERT_TRUE(id) << label;
    const auto box = f.h.tree.element(*id)->bounds();
    f.h.press(box.x + 4, box.y + 4);
    f.h.release(box.x + 4, box.y + 4);
    f.h.frame();
  }
  std::unique_ptr<qelt2::widget::Widget> page;
};

TEST(ServersTab, TheConnectedServerShowsItsVersionAndSavesItsPollingSettingsOnceLoaded) {
  OpenTab t;
  EXPECT_FALSE(t.enabled("Сохранить настройки")) << "nothing to save over before the server's settings arrive";
  ASSERT_TRUE(t.wait_for_text("2.4.1"));
  ASSERT_TRUE(drain_until([&] {
    t.f.h.frame();
    return t.enabled("Сохранить настройки");
  }));
  t.click_button("Сохранить настройки");
  ASSERT_TRUE(t.wait_for_text("Настройки сохранены"));
  const auto sent = t.first.server.wait_for_request(
      [](const tests::fake_server::RecordedRequest& r) { return r.method == "PUT" && r.path == "/api/server/config"; });
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body.find("{\"read_retries\":"), 0u);
  t.expect_tokens_hidden();
}

TEST(ServersTab, AFailedRebuildReadsAsAnErrorNotAsACount) {
  OpenTab t;
  t.first.server.script("POST", "/api/archive-status/rebuild", tests::fake_server::Fault::reply(500, "down").once());
  ASSERT_TRUE(t.wait_for_text("2.4.1"));
  t.click_button("Перестроить");
  ASSERT_TRUE(t.wait_for_text("Server 500: down"));
  EXPECT_FALSE(t.f.shows_text("Обработано документов: Server 500: down"));
  t.click_button("Перестроить");
  ASSERT_TRUE(drain_until([&] {
    t.f.h.frame();
    return t.f.h.dump().find("text \"Обработано документов: ") != std::string::npos;
  }));
}

// The content area of a 1024, a 1280 and a 1600 px window: four cards a row where they keep
// their content, fewer where they would not.
TEST(ServersTab, DriverCardsKeepTheWidthOfTheirContentAndWrapToFewerARow) {
  const struct {
    float width;
    std::size_t per_row;  // 0: as many as keep their content
  } cases[] = {{952, 1}, {1208, 0}, {1528, 4}};
  for (const auto& c : cases) {
    OpenTab t(c.width);
    ASSERT_TRUE(t.wait_for_text("Эргомера-125")) << c.width;
    auto& measurer = *t.f.h.tree.services().text_measurer;
    std::size_t first_row = 0;
    float first_top = 0;
    for (std::size_t i = 0; t.f.with_class("driver-card", i); ++i) {
      const auto card = t.f.h.tree.element(t.f.with_class("driver-card", i).value())->bounds();
      if (i == 0) first_top = card.y;
      first_row += card.y == first_top;
      EXPECT_GE(card.width, 200) << c.width;
    }
    if (c.per_row > 0) {
      EXPECT_EQ(first_row, c.per_row) << c.width;
    }
    for (std::size_t i = 0; t.f.with_class("capability-active", i); ++i) {
      const auto chip = t.f.h.tree.element(t.f.with_class("capability-active", i).value())->bounds();
      if (chip.y < first_top) continue;  // the polling settings' chips above the drivers
      bool inside = false;
      for (std::size_t k = 0; t.f.with_class("driver-card", k); ++k) {
        const auto card = t.f.h.tree.element(t.f.with_class("driver-card", k).value())->bounds();
        inside |= chip.x >= card.x && chip.x + chip.width <= card.x + card.width && chip.y >= card.y &&
                  chip.y + chip.height <= card.y + card.height;
      }
      EXPECT_TRUE(inside) << "chip " << i << " at " << c.width;
    }
    // A name's words each fit the room the card gives the name, so it breaks between them only.
    for (std::size_t i = 0; const auto id = t.f.h.find("Text", i); ++i) {
      auto& text = t.f.h.element<qelt2::widgets::basic::TextElement>(*id);
      const std::string shown = text.shown_text(text.bounds().width);
      if (shown != "Эргомера-125" && shown != "Взлёт ТСРВ-03x" && shown != "Орвел Автоматика") continue;
      for (std::size_t start = 0; start < shown.size();) {
        const std::size_t end = std::min(shown.find(' ', start), shown.size());
        const std::string word = shown.substr(start, end - start);
        EXPECT_LE(measurer.measure(word, qelt2::utf8::char_count(word), text.font_size()), text.bounds().width + 0.5f)
            << word << " at " << c.width;
        start = end + 1;
      }
    }
  }
}

TEST(ServersTab, TheChosenAccountOfAnotherServerSwitchesTheClientOntoThatServer) {
  OpenTab t;
  EXPECT_FALSE(t.button("Сменить аккаунт")) << "the account in use offers no switch";
  t.f.h.frame();
  const auto list = t.f.h.find("ListView", 1);
  ASSERT_TRUE(list);
  const auto box = t.f.h.tree.element(*list)->bounds();
  t.f.h.press(box.x + 20, box.y + 48 + 20);
  t.f.h.release(box.x + 20, box.y + 48 + 20);
  t.f.h.frame();
  ASSERT_TRUE(t.wait_for_text("viewer"));
  t.click_button("Сменить аккаунт");
  EXPECT_EQ(t.f.auth.api.base_url(), t.second.server.base_url());
  EXPECT_EQ(t.f.auth.api.token(), t.second_token);
  EXPECT_NE(t.file().find(R"("active_server_id": "s2")"), std::string::npos);
  ASSERT_TRUE(drain_until([&] { return !t.f.auth.busy.get_untracked(); }));
  t.expect_tokens_hidden();
}

TEST(ServersTab, RemovingAServerAsksFirstNamingItAndOnlyOKRemovesIt) {
  OpenTab t;
  const auto click = [&](const qelt2::widget::Element::Rect& box) {
    t.f.h.press(box.x + box.width / 2, box.y + box.height / 2);
    t.f.h.release(box.x + box.width / 2, box.y + box.height / 2);
    t.f.h.frame();
  };
  const auto ask = [&] {
    // The pane's header comes first: its button removes the server, the others an account.
    click(t.f.h.tree.element(t.f.h.find("ToolButton", 0).value())->bounds());
    t.f.h.frame();
  };
  const auto dialog_button = [&](std::size_t index) {
    click(t.f.h.element<qelt2::widgets::overlay::DialogElement>("Dialog").geometry().buttons.at(index));
  };
  const std::string question = "First (" + t.first.server.base_url() +
                               "). Удалить сервер вместе с его сохранёнными аккаунтами и входами?";
  ask();
  EXPECT_TRUE(t.f.shows_text(question)) << t.f.h.dump();
  EXPECT_EQ(t.saved().servers.size(), 2u) << "nothing goes before the answer";
  dialog_button(0);
  EXPECT_FALSE(t.f.shows_text(question));
  EXPECT_EQ(t.saved().servers.size(), 2u);
  EXPECT_EQ(t.f.auth.api.token(), t.first_token);

  ask();
  dialog_button(1);
  ASSERT_EQ(t.saved().servers.size(), 1u);
  EXPECT_EQ(t.saved().servers[0].id, "s2");
  EXPECT_EQ(t.file().find("First"), std::string::npos);
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
