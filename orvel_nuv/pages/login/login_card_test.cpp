/*
 * Drives the login card in a widget harness and, where a request matters, against a fake server
 * started by the test. A test writes signals or sends input events, draws a frame so that the
 * reactive layers rebuild, and then checks texts, counts, bounds or stored state. One fixture
 * mounts the card alone, the other mounts the whole layer at a given window size. Results of
 * requests arrive through the UI task queue, so the waits drain it while polling. Elements are
 * found by type and position, so a field added or moved in the form shifts the indexes used here.
 */
#include "orvel_nuv/pages/login/login_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "orvel_nuv/api/live_events.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/config/config.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/config/testing/saved_file.h"
#include "orvel_nuv/context/data_results.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/login/login_actions.h"
#include "orvel_nuv/pages/login/login_background.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/context_provider.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/utf8.h"
#include "qelt2/testing/wait_until.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/testing/request_count.h"

namespace orvel_nuv::pages::login {
namespace {

using i18n::Language;
using qelt2::widget::InputEvent;
using qelt2::widgets::text_edit::TextFieldElement;

// Russian is the default because the card starts in it with the settings used here; tests of other
// languages pass theirs.
std::string tr(std::string_view key, Language lang = Language::Ru) { return std::string(i18n::translate(key, lang)); }

// The first server is active and has the account "operator", which is where the prefilled address
// and user name come from. The second has no account, so choosing it exercises a server without a
// known user.
config::Settings with_saved_servers() {
  config::Settings settings;
  settings.servers = {
      {"s1", "Котельная", "http://10.0.0.5:20070", {{"a1", "operator", std::nullopt, std::nullopt}}, "a1"},
      {"s2", "Резерв", "http://10.0.0.6:20070", {}, std::nullopt},
  };
  settings.active_server_id = "s1";
  return settings;
}

// The login card mounted on its own, with the layer's form at hand.
struct LoginPage {
  // The API client starts with an empty address, so a test that needs a server must supply one
  // through the form or the client. When a renderer is made, its image store has to be in the
  // tree's services before the mount, so that the first build already uses it.
  explicit LoginPage(const std::string& name, const config::Settings& settings = {}, bool rendered = false)
      : dir(fresh(name)),
        keys(dir / "token.key"),
        layer{api::AuthCtx{api::ApiClient("")},
              context::make_app_ctx(settings, qelt2::signal::Signal<std::string>(""), nullptr,
                                    config::ConfigFile{dir / "config.json", &keys}),
              prefilled_login_form(settings)} {
    if (rendered) renderer = qelt2::widgets::testing::make_test_renderer(h);
    if (renderer) {
      auto services = h.tree.services();
      services.image_store = renderer->image_store();
      h.tree.set_services(services);
    }
    // login_card subscribes through get(), so it needs a reactive around it to be rebuilt. The
    // closure holds a copy of the layer, but copies share their signals: a test that sets
    // page.layer.form changes what the mounted card shows.
    h.mount(qelt2::widgets::containers::Reactive::of([layer = layer] { return login_card(layer); }));
    h.frame();
  }
  // A login starts the live listener; it ends with the server it listens to.
  ~LoginPage() {
    api::live_listener().end();
    // Pending saves get time to finish here, while the key store that the config file points to
    // still exists.
    layer.app.settings->flush(std::chrono::seconds(30));
  }
  // Clears what an earlier run left, so that a check for a file that must not exist starts from an
  // empty directory. Each test passes a name of its own; two tests sharing one would delete each
  // other's files.
  static std::filesystem::path fresh(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("login-page-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  // The search includes the quotes around the text, so it matches a whole quoted string in the
  // dump and not a part of a longer one.
  bool shows(std::string_view text) { return h.dump().find("\"" + std::string(text) + "\"") != std::string::npos; }
  // n is both the next index to look up and the result. With three fields, indexes 0, 1 and 2 are
  // found, index 3 is not, and the count is 3.
  std::size_t count(std::string_view type) {
    std::size_t n = 0;
    while (h.find(type, n)) ++n;
    return n;
  }
  // Presses and releases at the centre of the bounds from the last layout, so a frame must have
  // been drawn since the element appeared. The closing frame lets the caller see the effect at
  // once.
  void click(qelt2::NodeId id) {
    const auto r = h.tree.element(id)->bounds();
    h.press(r.x + r.width / 2, r.y + r.height / 2);
    h.release(r.x + r.width / 2, r.y + r.height / 2);
    h.frame();
  }
  TextFieldElement& field(std::size_t nth) { return h.element<TextFieldElement>("TextField", nth); }
  // Looks at the first Button, which is the submit button as long as no session-check notice
  // stands above it.
  bool button_disabled() { return h.element<qelt2::widgets::input::ButtonElement>("Button").accessibility()->disabled; }

  // Members are initialised in this order: keys needs dir, h needs sheet, and layer needs both dir
  // and the address of keys. Destruction runs the other way, so keys outlives the layer and the
  // harness that holds a copy of it. Keep the order when adding a member.
  std::filesystem::path dir;
  config::FileKeyStore keys;
  std::string sheet = style::builtin_stylesheet();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {720, 760}}};
  std::unique_ptr<qelt2::gpu::renderer::Renderer> renderer;
  LoginLayer layer;
};

// Without a list the form has three text fields: address, user name and password, at indexes 0, 1
// and 2. The way back must be absent, since there is no list behind it.
TEST(LoginPage, WithoutSavedServersTheAddressIsTypedStartingFromTheDefault) {
  LoginPage page("no-servers");
  EXPECT_EQ(page.count("Dropdown"), 0u);
  ASSERT_EQ(page.count("TextField"), 3u);
  EXPECT_EQ(page.field(0).text(), config::DEFAULT_SERVER_URL);
  EXPECT_EQ(page.field(1).text(), "");
  EXPECT_TRUE(page.shows("Orvel Nuv"));
  EXPECT_TRUE(page.shows(tr("auth.subtitle")));
  EXPECT_TRUE(page.shows(tr("auth.server_url")));
  EXPECT_FALSE(page.shows(tr("login.back_to_list")));
  EXPECT_TRUE(page.shows(tr("auth.login_btn")));
}

TEST(LoginPage, SavedServersAreChosenFromAListWithTheActiveOnePrefilled) {
  LoginPage page("servers", with_saved_servers());
  ASSERT_EQ(page.count("Dropdown"), 1u);
  // This reference is good only while the drop-down is mounted. The switch to a new server below
  // removes it, so later checks look elements up again.
  const auto& choice = page.h.element<qelt2::widgets::popup::DropdownElement>("Dropdown");
  EXPECT_EQ(choice.accessibility()->value, "Котельная (http://10.0.0.5:20070)");
  EXPECT_EQ(page.field(0).text(), "operator");

  // The new-server choice empties the address and offers the way back.
  select_login_server(page.layer.form, NEW_SERVER_VALUE);
  page.h.frame();
  EXPECT_EQ(page.count("Dropdown"), 0u);
  EXPECT_EQ(page.field(0).text(), "");
  EXPECT_TRUE(page.shows(tr("login.back_to_list")));
  // GestureDetector 0 is the language label in the top row; index 1 is the link back to the list.
  page.click(page.h.find("GestureDetector", 1).value());
  EXPECT_FALSE(page.layer.form.new_server_mode.get_untracked());
  EXPECT_EQ(page.count("Dropdown"), 1u);
  EXPECT_EQ(page.field(0).text(), "operator") << "the user name is kept";

  // A saved address, unlike the new-server value, goes straight into the signal and leaves the
  // mode off. The signals are read directly, so no frame is needed.
  select_login_server(page.layer.form, "http://10.0.0.6:20070");
  EXPECT_EQ(page.layer.form.server_url.get_untracked(), "http://10.0.0.6:20070");
  EXPECT_FALSE(page.layer.form.new_server_mode.get_untracked());
}

// The form's column leaves each field the width its own measure gives, at the card's left: the
// drop-down as wide as its widest label, a text field as wide as one standing alone.
TEST(LoginPage, TheFieldsKeepTheirOwnWidthsAtTheLeftOfTheCard) {
  LoginPage page("widths", with_saved_servers());
  const auto bounds = [&](std::string_view type, std::size_t nth = 0) {
    return page.h.tree.element(page.h.find(type, nth).value())->bounds();
  };
  const float left = bounds("SegmentedButton").x;
  // The row's width runs from the left edge of the mode switch to the right edge of the language
  // label, the last item of the top row. It serves as the available width for the lone field
  // below.
  const float content = bounds("GestureDetector").x + bounds("GestureDetector").width - left;
  qelt2::text::TextMeasurer& measurer = *page.h.tree.services().text_measurer;
  // The drop-down must fit whatever it may show, so the new-server entry and the placeholder
  // compete with the two server labels for the widest text.
  float widest = 0;
  for (const std::string& label :
       {std::string("Котельная (http://10.0.0.5:20070)"), std::string("Резерв (http://10.0.0.6:20070)"),
        tr("login.new_server"), tr("login.select_server")})
    widest = std::fmax(widest, measurer.measure(label, qelt2::utf8::char_count(label), 13));
  const auto choice = bounds("Dropdown");
  EXPECT_NEAR(choice.x, left, 0.5f);
  // The expected width is the widest label plus 56 in total: a label measuring 250 gives a
  // drop-down of 306, within half a pixel.
  EXPECT_NEAR(choice.width, widest + 12 + 44, 0.5f);
  // A field outside the card, measured under the same width limit, gives the width to expect, so
  // the test needs no fixed number for it.
  TextFieldElement lone{qelt2::widgets::text_edit::TextField()};
  const float own =
      lone.measure({.available_width = content, .available_height = 760, .max_width = content, .max_height = 760})
          .width;
  // The drop-down replaces the address field here, so indexes 0 and 1 are the user name and the
  // password.
  for (const std::size_t nth : {0u, 1u}) {
    EXPECT_NEAR(bounds("TextField", nth).x, left, 0.5f) << nth;
    EXPECT_NEAR(bounds("TextField", nth).width, own, 0.5f) << nth;
  }
}

// Going back to sign-in removes the display name field but not its text, which lives in the form's
// signal. Someone who switches modes by mistake loses nothing.
TEST(LoginPage, RegistrationAddsTheDisplayNameAndRelabelsTheButton) {
  LoginPage page("register");
  page.layer.form.register_mode.set(true);
  page.h.frame();
  ASSERT_EQ(page.count("TextField"), 4u);
  EXPECT_TRUE(page.shows(tr("auth.register_btn")));
  page.layer.form.display_name.set("Инспектор");
  page.layer.form.register_mode.set(false);
  page.h.frame();
  EXPECT_EQ(page.count("TextField"), 3u);
  EXPECT_TRUE(page.shows(tr("auth.login_btn")));
  EXPECT_EQ(page.layer.form.display_name.get_untracked(), "Инспектор");
}

TEST(LoginPage, TheLanguageLabelCyclesThroughTheThreeLanguages) {
  LoginPage page("language");
  const Language order[] = {Language::Kz, Language::En, Language::Ru};
  // The button text belongs to the inner form and the subtitle to the outer card, so the two
  // checks together show that both layers followed the language.
  for (Language next : order) {
    page.click(page.h.find("GestureDetector", 0).value());
    EXPECT_EQ(page.layer.app.language.get_untracked(), next);
    EXPECT_TRUE(page.shows(tr("auth.login_btn", next)));
    EXPECT_TRUE(page.shows(tr("auth.subtitle", next)));
  }
  // Flushing first gives a pending save the time to reach the disk; without it the absent file
  // could merely mean that the save had not run yet.
  page.layer.app.settings->flush(std::chrono::seconds(30));
  EXPECT_FALSE(std::filesystem::exists(page.dir / "config.json")) << "the choice is not saved";
}

TEST(LoginPage, TheButtonWaitsForTheRequestAndErrorsShowTranslatedOrVerbatim) {
  LoginPage page("busy");
  EXPECT_FALSE(page.button_disabled());
  page.layer.auth.busy.set(true);
  page.h.frame();
  EXPECT_TRUE(page.button_disabled());
  page.layer.auth.busy.set(false);
  // The same signal carries two kinds of value: this key is shown translated, while the ready text
  // set further down is shown word for word.
  page.layer.auth.auth_error.set("auth.error.invalid_credentials");
  page.h.frame();
  EXPECT_FALSE(page.button_disabled());
  EXPECT_TRUE(page.shows(tr("auth.error.invalid_credentials")));
  page.layer.auth.auth_error.set("Токен недействителен: Network: refused");
  page.h.frame();
  EXPECT_TRUE(page.shows("Токен недействителен: Network: refused"));
}

// One click has to change three things together: the flag, the palette put into the stylesheet and
// the theme name in the saved file. The second click checks the way back from light to dark.
TEST(LoginPage, TheThemeButtonSwapsThePaletteAndSavesIt) {
  LoginPage page("theme");
  ASSERT_TRUE(page.layer.app.is_dark.get_untracked());
  page.click(page.h.find("ToolButton").value());
  EXPECT_FALSE(page.layer.app.is_dark.get_untracked());
  EXPECT_EQ(page.layer.app.theme_zss.get_untracked(), theme_data::theme_colors_root_zss(theme_data::LIGHT_COLORS));
  EXPECT_EQ(config::testing::saved_file(*page.layer.app.settings).theme, "light");
  page.click(page.h.find("ToolButton").value());
  EXPECT_TRUE(page.layer.app.is_dark.get_untracked());
  EXPECT_EQ(config::testing::saved_file(*page.layer.app.settings).theme, "dark");
}

TEST(LoginPage, EnterInThePasswordFieldSignsInAgainstTheServer) {
  // Declared before the page so that it is destroyed after it: the page's destructor ends the live
  // listener while the server still exists.
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  LoginPage page("enter");
  page.layer.form.server_url.set(server.base_url());
  page.layer.form.username.set("operator");
  page.h.frame();
  const auto password = page.h.find("TextField", 2).value();
  // The test sends events straight to the field, so it sets the tree's focus and delivers the
  // focus event itself, as a click would otherwise do.
  page.h.tree.input().focused = password;
  page.h.tree.deliver_event(password, {InputEvent::FocusGained{}});
  for (char c : std::string("operator")) page.h.tree.deliver_event(password, {InputEvent::CharInput{char32_t(c)}});
  page.h.tree.deliver_event(password, {InputEvent::KeyDown{qelt2::widget::KeyCode::Enter}});
  // Busy is already set when the key event returns, before any frame or queued task, so there is
  // no moment in which the form looks idle after Enter.
  EXPECT_TRUE(page.layer.auth.busy.get_untracked());
  page.h.frame();
  EXPECT_TRUE(page.button_disabled());
  // The signed-in user is set by a task on the UI queue. Nothing else runs that queue during the
  // wait, so the condition drains it on each try.
  EXPECT_TRUE(qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return page.layer.auth.current_user.get_untracked().has_value();
  }));
  EXPECT_EQ(page.layer.auth.current_user.get_untracked()->user.username, "operator");
}

// A press on "Войти" first takes the focus from the password field: leaving the field must not
// sign in by itself, and two quick clicks while the request runs send it once.
TEST(LoginPage, LeavingThePasswordFieldSendsNothingAndQuickClicksSignInOnce) {
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  // The 300 ms delay keeps the first request running while the second click lands. With an instant
  // answer the test could pass without the two ever overlapping.
  server.script("POST", "/api/auth/login", tests::fake_server::Fault::delayed(std::chrono::milliseconds(300)));
  LoginPage page("once");
  page.layer.form.server_url.set(server.base_url());
  page.layer.form.username.set("operator");
  page.layer.form.password.set("operator");
  page.h.frame();
  const auto password = page.h.find("TextField", 2).value();
  page.h.tree.input().focused = password;
  page.h.tree.deliver_event(password, {InputEvent::FocusGained{}});
  page.h.tree.deliver_event(password, {InputEvent::FocusLost{}});
  page.h.tree.input().focused.reset();
  // Busy would be set at once by a submit, so its being false right after the focus loss shows
  // that nothing was sent.
  EXPECT_FALSE(page.layer.auth.busy.get_untracked());

  const auto button = page.h.find("Button").value();
  page.click(button);
  EXPECT_TRUE(page.button_disabled());
  page.click(button);
  EXPECT_TRUE(qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return page.layer.auth.current_user.get_untracked().has_value();
  }));
  std::size_t logins = 0;
  // Each comparison adds 1 for a login request and 0 for any other, such as those that follow a
  // sign-in, so the total is the number of logins alone.
  for (const auto& request : server.requests()) logins += request.method == "POST" && request.path == "/api/auth/login";
  EXPECT_EQ(logins, 1u);
}

TEST(LoginPage, ThePickedSavedServerShowsInTheFieldAndReceivesTheSignIn) {
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  config::Settings settings = with_saved_servers();
  // The address is replaced before the page is built, because the drop-down's items are made from
  // the settings the page receives.
  settings.servers[1].url = server.base_url();
  LoginPage page("pick", settings);
  page.layer.form.password.set("operator");
  page.click(page.h.find("Dropdown").value());
  const auto& choice = page.h.element<qelt2::widgets::popup::DropdownElement>("Dropdown");
  ASSERT_TRUE(choice.is_open());
  // The middle one of the three items: the second server.
  const qelt2::Rect list = choice.popup_rect();
  page.h.press(list.x + list.width / 2, list.y + list.height / 2);
  page.h.release(list.x + list.width / 2, list.y + list.height / 2);
  page.h.frame();
  EXPECT_EQ(page.layer.form.server_url.get_untracked(), server.base_url());
  // The pick changed the address, which rebuilds the drop-down, so the element is looked up anew
  // instead of through the earlier reference.
  EXPECT_EQ(page.h.element<qelt2::widgets::popup::DropdownElement>("Dropdown").accessibility()->value,
            "Резерв (" + server.base_url() + ")");

  page.click(page.h.find("Button").value());
  ASSERT_TRUE(qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return page.layer.auth.current_user.get_untracked().has_value();
  }));
  std::size_t logins = 0;
  for (const auto& request : server.requests()) logins += request.method == "POST" && request.path == "/api/auth/login";
  EXPECT_EQ(logins, 1u);
}

// A saved session that the server answers with an error instead of a verdict: the page says so
// with the status and the first line of the answer, logged once, and checks it again on request.
TEST(LoginPage, AServerErrorOnTheSavedSessionCheckIsShownWithATryAgain) {
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  // A real sign-in yields a token the server accepts. The later check can then succeed once the
  // scripted error is used up.
  const auto login = api::ApiClient(server.base_url()).login("operator", "operator");
  ASSERT_TRUE(login);
  server.script("GET", "/api/auth/me", tests::fake_server::Fault::reply(503, "Сервис недоступен\nat line 2").once());
  LoginPage page("session-check");
  page.layer.auth.api.set_base_url(server.base_url());
  page.layer.auth.api.set_token(login->token);
  // Capturing starts before the sync, so the one expected log line cannot slip past it.
  qelt2::testing::LogCapture log("orvel_nuv");
  context::start_startup_sync(page.layer.app, page.layer.auth);
  ASSERT_TRUE(qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return page.layer.auth.session_check_failure.get_untracked().has_value();
  }));
  page.h.frame();
  // Only the first line of the answer, with the whole length since the rest was cut.
  const std::string shown = tr("login.session_check_failed") + " 503: Сервис недоступен… (43 bytes)";
  EXPECT_TRUE(page.shows(shown)) << page.h.dump();
  EXPECT_EQ(log.count("Проверка сохранённого токена не удалась: Server 503: Сервис недоступен… (43 bytes)"), 1u);
  // A server error says nothing about the token, so nobody is signed in, yet the session can still
  // be checked again.
  EXPECT_FALSE(page.layer.auth.current_user.get_untracked());

  // Button 0 is the retry here, since the notice stands above the submit button. The failure text
  // must be gone by the frame that the click draws, before the second answer arrives.
  page.click(page.h.find("Button", 0).value());
  EXPECT_FALSE(page.shows(shown));
  ASSERT_TRUE(qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return page.layer.auth.current_user.get_untracked().has_value();
  }));
  EXPECT_EQ(page.layer.auth.current_user.get_untracked()->user.username, "operator");
  // One request for the failed check and one for the retry; a higher count would mean that the
  // check repeats by itself.
  EXPECT_EQ(tests::fake_server::requests_to(server, "/api/auth/me"), 2u);
  EXPECT_FALSE(page.layer.auth.session_check_failure.get_untracked());
}

TEST(LoginPage, TheLayerPrefillsFromTheConfigurationThroughTheContexts) {
  const config::Settings settings = with_saved_servers();
  auto app = context::make_app_ctx(settings, qelt2::signal::Signal<std::string>(""), nullptr,
                                   config::ConfigFile{LoginPage::fresh("contexts") / "config.json"});
  // Both contexts must be provided before login_background is called, as it takes no arguments and
  // finds the settings and the session through them.
  qelt2::provide_context(app);
  qelt2::provide_context(api::AuthCtx{api::ApiClient("")});
  std::string sheet = style::builtin_stylesheet();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {720, 760}}};
  h.mount(*login_background());
  h.frame();
  EXPECT_EQ(h.element<TextFieldElement>("TextField", 0).text(), "operator");
  EXPECT_EQ(h.element<qelt2::widgets::popup::DropdownElement>("Dropdown").accessibility()->value,
            "Котельная (http://10.0.0.5:20070)");
}

TEST(LoginPage, RendersTheCardOnTheLayersBackground) {
  const auto dir = LoginPage::fresh("look");
  auto app = context::make_app_ctx({}, qelt2::signal::Signal<std::string>(""), nullptr,
                                   config::ConfigFile{dir / "config.json"});
  api::AuthCtx auth{api::ApiClient("")};
  // An error is set before the mount, so the rendered picture includes the error line as well.
  auth.auth_error.set("auth.error.invalid_credentials");
  qelt2::provide_context(app);
  qelt2::provide_context(auth);
  std::string sheet = style::builtin_stylesheet();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {720, 760}}};
  auto renderer = qelt2::widgets::testing::make_test_renderer(h);
  // Drawing needs a graphics display; on a machine without one the test is skipped and not failed.
  if (!renderer) GTEST_SKIP() << "no EGL display";
  auto services = h.tree.services();
  services.image_store = renderer->image_store();
  // The renderer's image store has to be in place before the mount, or the logo would not load
  // into the store that the loop below polls.
  h.tree.set_services(services);
  h.mount(*login_background());
  h.frame();
  // The logo decodes on the store's own thread; frames go on until it is drawn.
  ASSERT_TRUE(qelt2::testing::wait_until([&] {
    // Polling is what lets this thread pick up a finished decode, so it comes before each look at
    // the entry's state.
    renderer->image_store()->lock()->poll();
    const auto* logo = renderer->image_store()->lock()->find_entry("login-logo-ubo");
    return logo != nullptr && logo->state == qelt2::gpu::ImageState::Ready;
  }));
  const auto image = qelt2::widgets::testing::render_frame_with(*renderer, h);
  qelt2::widgets::testing::write_png_if_asked(image, "login_layer");

  // The layer's background fills the view, the card stands out from it, the logo is white.
  const auto corner = qelt2::widgets::testing::pixel_at(image, 5, 5);
  EXPECT_NE(corner, (std::array<int, 4>{255, 255, 255, 255}));
  const auto field = h.tree.element(h.find("TextField", 1).value())->bounds();
  // Samples the card itself, 8 pixels left of the user name field at half its height, where no
  // control is drawn.
  const auto card = qelt2::widgets::testing::pixel_at(image, static_cast<std::uint32_t>(field.x - 8),
                                                     static_cast<std::uint32_t>(field.y + field.height / 2));
  EXPECT_NE(card, corner);
  const auto logo = h.tree.element(h.find("Image").value())->bounds();
  // The sample lies midway across the logo and at 70% of its height, a spot where the picture is
  // expected to be solid white. For a logo 100 high at y = 40 that is y = 110.
  EXPECT_EQ(qelt2::widgets::testing::pixel_at(image, static_cast<std::uint32_t>(logo.x + logo.width / 2),
                                              static_cast<std::uint32_t>(logo.y + logo.height * 0.7f)),
            (std::array<int, 4>{255, 255, 255, 255}));
}

// The login layer as the window shows it, in the window's size.
struct LoginWindow {
  LoginWindow(const config::Settings& settings, qelt2::Size window) {
    f.app = context::testing::test_app_ctx(settings);
    qelt2::provide_context(f.app);
    // The size is set before the mount, so the very first layout is already made for this window.
    f.h.viewport = window;
    f.h.mount(*login_background());
    f.h.frame();
  }
  ~LoginWindow() {
    api::live_listener().end();
    f.app.settings->flush(std::chrono::seconds(30));
  }

  // Where the node is drawn in the window, its scrolled ancestors taken into account.
  qelt2::Rect on_screen(qelt2::NodeId id) {
    // Bounds ignore scrolling, so the offset of the scrolled ancestors is taken off: an element at
    // y = 700 in a layer scrolled by 250 is drawn at 450. Pointer positions must be computed this
    // way, or clicks miss once the layer has moved.
    const auto b = f.h.tree.element(id)->bounds();
    const qelt2::Point scrolled = f.h.tree.ancestor_scroll_offset(id);
    return {b.x - scrolled.x, b.y - scrolled.y, b.width, b.height};
  }
  // The whole rectangle has to fit, edges included; a control that is partly cut off counts as
  // outside.
  bool inside_window(qelt2::NodeId id) {
    const qelt2::Rect r = on_screen(id);
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= f.h.viewport.width && r.y + r.height <= f.h.viewport.height;
  }
  // across is the share of the width at which to press: 0.5 is the centre, and 0.75 lands in the
  // right half of a two-part control.
  void click(qelt2::NodeId id, float across = 0.5f) {
    const qelt2::Rect r = on_screen(id);
    f.h.press(r.x + r.width * across, r.y + r.height / 2);
    f.h.release(r.x + r.width * across, r.y + r.height / 2);
    f.h.frame();
  }
  // Tab as the window's focus move does it: the control it reaches is brought into view.
  qelt2::NodeId tab() {
    // The harness only moves the focus, so scrolling to the control is done here, followed by a
    // frame that lays it out in its new place.
    const qelt2::NodeId next = f.h.tab().value();
    f.h.tree.scroll_into_view(next);
    f.h.frame();
    return next;
  }
  // Goes to whichever element has the focus. Each byte is sent as one character, so the text must
  // be plain ASCII.
  void type(std::string_view text) {
    for (const char c : text) f.h.send({InputEvent::CharInput{char32_t(c)}});
    f.h.frame();
  }

  components::testing::FrameHarness f;
};

// The registration form in the smallest window and in a larger one: every control is reached by
// the pointer (the layer scrolls) and by Tab (the reached control comes into view), and the
// registration reaches the server; where the form fits, the card stays in the middle.
TEST(LoginPage, RegistrationIsSubmittedByPointerAndByKeyboardInTheSmallestAndALargeWindow) {
  struct Case {
    qelt2::Size window;
    bool keyboard;
  };
  const Case cases[] = {{{1024, 600}, false}, {{1024, 600}, true}, {{1280, 800}, false}, {{1280, 800}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.height << (c.keyboard ? " keyboard" : " pointer"));
    // Each case gets a server of its own, so the same user name can be registered again and the
    // request count starts at zero.
    tests::fake_server::FakeServer server;
    ASSERT_TRUE(server.start());
    config::Settings settings;
    // The saved active server prefills the address and puts the drop-down in place of the address
    // field. Text fields 0, 1 and 2 are then user name, password and display name, in the order of
    // the typed values below.
    settings.servers = {{"s1", "Демо", server.base_url(), {}, std::nullopt}};
    settings.active_server_id = "s1";
    LoginWindow x(settings, c.window);
    auto& h = x.f.h;
    // Three quarters across falls on the second segment, which is registration.
    x.click(h.find("SegmentedButton").value(), 0.75f);
    ASSERT_TRUE(h.find("TextField", 2)) << "the display name field";
    const qelt2::NodeId button = h.find("Button").value();
    if (c.window.height == 800) {
      // The card stays in the middle of a window that holds it.
      const qelt2::Rect logo = x.on_screen(h.find("Image").value());
      const qelt2::Rect card = x.on_screen(x.f.with_class("login-card").value());
      // The logo is the top of the centred group and the card its bottom, so the space above one
      // must equal the space below the other: a logo at y = 60 needs the card to end at 740 in a
      // window 800 high.
      EXPECT_NEAR(logo.y, c.window.height - (card.y + card.height), 1.0f);
    }
    const std::vector<std::string> typed = {"newbie", "secret123", "Newbie"};
    if (c.keyboard) {
      std::vector<qelt2::NodeId> reached;
      std::size_t fields = 0;
      // The walk ends at the submit button. The limit of 20 stops turns a broken focus order into
      // a failed check instead of an endless loop.
      while (reached.size() < 20 && (reached.empty() || reached.back() != button)) {
        reached.push_back(x.tab());
        EXPECT_TRUE(x.inside_window(reached.back())) << h.tree.element(reached.back())->type_name();
        // Text is typed only when the focus reaches the next expected field, so the count checked
        // after the loop also proves that Tab visits the fields in order.
        if (fields < typed.size() && reached.back() == h.find("TextField", fields)) x.type(typed[fields++]);
      }
      ASSERT_EQ(reached.back(), button);
      EXPECT_EQ(fields, typed.size());
      h.key(qelt2::widget::KeyCode::Enter);
    } else {
      for (std::size_t n = 0; n < typed.size(); ++n) {
        const qelt2::NodeId field = h.find("TextField", n).value();
        h.tree.input().focused = field;
        h.tree.deliver_event(field, {InputEvent::FocusGained{}});
        x.type(typed[n]);
        // Each field is left before the next is filled, the password included, so the single
        // request counted at the end also shows that leaving it submitted nothing.
        h.tree.deliver_event(field, {InputEvent::FocusLost{}});
      }
      h.tree.input().focused.reset();
      // The wheel over the layer's background, beside the card.
      for (int turn = 0; turn < 40 && !x.inside_window(button); ++turn) {
        // Each turn scrolls a step, then advances the animations by half a second so that the
        // movement shows in the next frame, before the button's place is checked again.
        h.send({InputEvent::MouseWheel{-3, 0, {40, 40}}});
        h.tree.tick_animations(std::chrono::milliseconds(500));
        h.frame();
      }
      // The loop also ends after 40 turns without success; this check tells that case from a
      // button that really came into view.
      ASSERT_TRUE(x.inside_window(button));
      x.click(button);
    }
    ASSERT_TRUE(qelt2::testing::wait_until([&] {
      qelt2::async_runtime::drain_ui_tasks();
      return x.f.auth.current_user.get_untracked().has_value();
    }));
    EXPECT_EQ(x.f.auth.current_user.get_untracked()->user.username, "newbie");
    // Exactly one registration must arrive, whether it came from Enter on the focused button or
    // from a click.
    EXPECT_EQ(tests::fake_server::requests_to(server, "/api/auth/register"), 1u);
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::login
