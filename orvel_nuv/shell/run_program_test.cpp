/*
 * Checks the start-up pieces without running the event loop. The builder tests read the
 * configuration that app_builder fills from the settings, the icon test decodes the embedded
 * images, and the last test calls root_closure's result twice, as for a window that is built
 * again, and expects one session across both.
 */
#include "orvel_nuv/shell/run_program.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/shell/program_icons.h"
#include "qelt2/context_provider.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/gpu/image_decode.h"

namespace orvel_nuv::shell {
namespace {

namespace item = qelt2::app::tray::item;

TEST(AppBuilderSettings, TheWindowTrayAndIdentityOfTheProgram) {
  config::Settings settings;
  settings.fullscreen = true;
  const qelt2::app::AppConfig c = app_builder(settings, qelt2::signal::Signal<std::string>("")).config;
  EXPECT_EQ(c.title, "Orvel Nuv");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(c.inner_size, (qelt2::app::PixelSize{1280, 800}));
  EXPECT_EQ(c.min_inner_size, (qelt2::app::PixelSize{1024, 600}));
  EXPECT_TRUE(c.maximized);
  EXPECT_TRUE(c.fullscreen);
  EXPECT_EQ(c.app_id, "com.orvel.nuv");
  EXPECT_TRUE(c.stylesheet.has_value());
  EXPECT_TRUE(c.dynamic_theme.has_value());
  EXPECT_TRUE(c.app_font.has_value());
  // An ASSERT, because the lines below dereference the tray settings and would be undefined
  // without them.
  ASSERT_TRUE(c.tray.has_value());
  EXPECT_EQ(c.tray->tooltip, "Orvel Nuv");
  EXPECT_EQ(c.tray->items, (std::vector<qelt2::app::tray::TrayMenuItem>{item::Show{"Показать окно"}, item::Separator{},
                                                                       item::Exit{"Выход"}}));
  EXPECT_TRUE(c.tray->icon_click_toggles);
  // Minimizing to the tray is the default: closing the window hides it.
  EXPECT_FALSE(c.tray->exit_on_close);

  // Both flags are turned over, so a builder with fixed values instead of the settings' own would
  // fail one of the two halves.
  settings.fullscreen = false;
  settings.minimize_to_tray = false;
  const qelt2::app::AppConfig plain = app_builder(settings, qelt2::signal::Signal<std::string>("")).config;
  EXPECT_FALSE(plain.fullscreen);
  EXPECT_TRUE(plain.tray->exit_on_close);
}

TEST(AppBuilderSettings, TheTrayMenuReadsTheSameInEveryLanguage) {
  for (const std::string_view language : {"kz", "en", "ru"}) {
    config::Settings settings;
    settings.language = language;
    const qelt2::app::AppConfig config = app_builder(settings, qelt2::signal::Signal<std::string>("")).config;
    ASSERT_TRUE(config.tray.has_value());
    EXPECT_EQ(config.tray->items, (std::vector<qelt2::app::tray::TrayMenuItem>{item::Show{"Показать окно"},
                                                                               item::Separator{}, item::Exit{"Выход"}}))
        << language;
  }
}

TEST(AppBuilderSettings, TheIconsAreSquareRgbaImagesOfTheirSizes) {
  struct Case {
    std::span<const std::uint8_t> png;
    std::uint32_t size;
  };
  for (const Case& c : {Case{WINDOW_ICON_PNG, 256}, Case{TRAY_ICON_PNG, 32}}) {
    const auto image = qelt2::gpu::decode_image(c.png);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.size);
    EXPECT_EQ(image->height, c.size);
    // Transparent corners, an opaque middle.
    EXPECT_EQ(image->rgba[3], 0);
    // Pixels are four bytes with alpha last, so index 3 above is the first pixel's alpha. For the
    // size 32 this index is (16 * 32 + 16) * 4 + 3 = 2115, the alpha of row 16, column 16. The
    // size_t start makes the sum run in that type.
    EXPECT_EQ(image->rgba[(std::size_t{c.size / 2} * c.size + c.size / 2) * 4 + 3], 255);
  }
}

TEST(RootClosure, AWindowBuiltAgainKeepsTheSessionOfTheFirst) {
  // The directory is made and the variable set before the first root() call, in which
  // start_root_contexts asks for the tile cache directory.
  qelt2::testing::TempDir cache;
  ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
  config::Settings settings;
  // Nothing listens there: the status ping only fails.
  settings.servers = {{"s", "local", "http://127.0.0.1:9", {}, std::nullopt}};
  // Matches the id of the entry above, so the client gets that entry's address, as the base_url
  // check below confirms.
  settings.active_server_id = "s";
  const qelt2::app::RootView root = root_closure(settings, qelt2::signal::Signal<std::string>(""));
  ASSERT_TRUE(root());
  // Taken after root(), since it is the first call that provides the contexts.
  const auto auth = qelt2::use_context<api::AuthCtx>();
  EXPECT_EQ(auth.api.base_url(), "http://127.0.0.1:9");
  auth.current_user.set(components::testing::signed_in());

  const std::unique_ptr<qelt2::widget::Widget> again = root();
  // Equal ids mean that the same signal is still provided. Had the second call made new contexts,
  // the lookup would give another signal, with nobody signed in.
  EXPECT_EQ(qelt2::use_context<api::AuthCtx>().current_user.id(), auth.current_user.id());
  // Declared after `again`, so the harness is destroyed first, while the widget it mounted by
  // reference still exists.
  qelt2::widgets::testing::WidgetHarness h({.sheet = components::testing::dark_sheet(), .viewport = {1280, 800}});
  h.mount(*again);
  h.frame();
  EXPECT_TRUE(h.find("RouterView")) << "the second window shows the signed-in frame";
  ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace orvel_nuv::shell
