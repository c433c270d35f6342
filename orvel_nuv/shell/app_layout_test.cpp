/*
 * Drives the mounted layout through signals, the router and simulated mouse input, then checks the
 * element tree, the geometry or the rendered pixels. The layout sits inside a reactive container,
 * so a change of the signed-in user rebuilds it in place. All tests but the first sign in before
 * mounting, because the pages and windows belong to the signed-in frame. A change is followed by
 * at least one frame before its effect is checked.
 */
#include "orvel_nuv/shell/app_layout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/context/pages.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/routing/router_view.h"
#include "qelt2/widgets/testing/render_png.h"

namespace orvel_nuv::shell {
namespace {

using components::testing::FrameHarness;

// The builder reads the signal through the layout, so the container subscribes to it and builds
// again when the user changes. Capturing the signal by value keeps the builder independent of the
// lifetime of `auth`.
qelt2::widgets::containers::Reactive layout_of(const api::AuthCtx& auth) {
  return qelt2::widgets::containers::Reactive::of([user = auth.current_user] {
    std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
    out.push_back(app_layout(user));
    return out;
  });
}

TEST(AppLayout, SigningInReplacesTheLoginLayerByTheFrameAndSigningOutBringsItBack) {
  FrameHarness f;
  f.h.mount(layout_of(f.auth));
  f.h.frame();
  EXPECT_FALSE(f.with_class("status-bar"));
  EXPECT_FALSE(f.h.find("RouterView"));

  f.auth.current_user.set(components::testing::signed_in());
  f.h.frame();
  ASSERT_TRUE(f.with_class("status-bar"));
  ASSERT_TRUE(f.h.find("RouterView"));
  EXPECT_EQ(f.h.element<qelt2::widgets::routing::RouterViewElement>("RouterView").path(), "dashboard");
  // The status bar sits at the bottom of the window, across the content column.
  const auto bar = f.bounds_of("status-bar");
  // With a height of 36, a lower edge at 800 means that the bar starts at y = 764.
  EXPECT_FLOAT_EQ(bar.y + bar.height, 800);
  EXPECT_FLOAT_EQ(bar.height, 36);
  EXPECT_GT(bar.width, 600);

  f.auth.current_user.set(std::nullopt);
  f.h.frame();
  EXPECT_FALSE(f.with_class("status-bar"));
}

TEST(AppLayout, VisitsOfTheDevicesAndFacilitiesPagesWriteNoSettingsUntilAValueChanges) {
  FrameHarness f;
  config::Settings settings;
  settings.ui_state.device_filters = config::DeviceFilters{};
  // The save callback shares ownership of the counter, and the atomic lets it count from whichever
  // thread performs the save.
  auto saves = std::make_shared<std::atomic<int>>(0);
  f.app.settings = std::make_shared<config::SharedSettings>(settings, config::ConfigFile{},
                                                            [saves](const config::Settings&) -> config::SaveOutcome {
                                                              ++*saves;
                                                              return {};
                                                            });
  // The context is provided once the counting settings are in place and before mounting, so the
  // pages built below work with them.
  qelt2::provide_context(f.app);
  f.auth.current_user.set(components::testing::signed_in());
  f.h.mount(layout_of(f.auth));
  f.h.frame();
  // Goes through the same navigation call for each page, moves the animations on by 16 ms and
  // draws two frames, so that effects of showing the page have run before the next step.
  const auto visit = [&f](context::PageId page) {
    context::navigate(f.app, context::page_info(page).id, static_cast<std::size_t>(page));
    f.h.tree.tick_animations(std::chrono::milliseconds(16));
    f.h.frame();
    f.h.frame();
  };
  // Three rounds over three pages make nine visits, so a page that wrote on being shown again
  // would be caught as well as one that wrote on its first visit.
  for (int round = 0; round < 3; ++round)
    for (const context::PageId page : {context::PageId::Devices, context::PageId::Facilities, context::PageId::Dashboard})
      visit(page);
  // The flush has to succeed before the count is read; a save still waiting would otherwise be
  // missed and zero would prove nothing.
  ASSERT_TRUE(f.app.settings->flush(std::chrono::seconds(30)));
  EXPECT_EQ(*saves, 0);

  visit(context::PageId::Devices);
  EXPECT_EQ(f.h.element<qelt2::widgets::routing::RouterViewElement>("RouterView").path(), "devices");
  f.app.devices_view_mode.set(1);
  f.h.frame();
  visit(context::PageId::Facilities);
  f.app.facilities_view_mode.set(1);
  f.h.frame();
  ASSERT_TRUE(f.app.settings->flush(std::chrono::seconds(30)));
  EXPECT_GE(*saves, 1);
  // The two view mode changes may reach the file in one save or in two, so both counts are
  // accepted; the snapshot below checks the values themselves.
  EXPECT_LE(*saves, 2);
  EXPECT_EQ(f.app.settings->snapshot().ui_state.devices_view_mode, 1u);
  EXPECT_EQ(f.app.settings->snapshot().ui_state.facilities_view_mode, 1u);
}

TEST(AppLayout, TheWindowsStayHiddenUntilTheirSignalsOpenThem) {
  FrameHarness f;
  f.auth.current_user.set(components::testing::signed_in());
  f.h.mount(layout_of(f.auth));
  f.h.frame();
  // Walks the windows by index until the lookup finds no further one. Closed windows stay in the
  // tree, so visibility is counted and not presence.
  const auto visible_windows = [&f] {
    int open = 0;
    for (std::size_t i = 0; const auto id = f.h.find("FloatingWindow", i); ++i) {
      open += f.h.tree.element(*id)->is_visible() ? 1 : 0;
    }
    return open;
  };
  EXPECT_EQ(visible_windows(), 0);
  f.app.show_scheduler_panel.set(true);
  f.h.frame();
  EXPECT_EQ(visible_windows(), 1);
  f.app.show_add_device.set(true);
  f.app.show_add_facility.set(true);
  f.h.frame();
  EXPECT_EQ(visible_windows(), 3);
}

TEST(AppLayout, AWindowOpensCentredInTheColoursOfTheTheme) {
  struct Case {
    const char* name;
    const theme_data::ThemeColors& colors;
    std::array<int, 3> surface;
  };
  const Case cases[] = {{"window_dark", theme_data::DARK_COLORS, {0x2B, 0x2D, 0x31}},
                        {"window_light", theme_data::LIGHT_COLORS, {0xFF, 0xFF, 0xFF}}};
  for (const Case& c : cases) {
    FrameHarness f;
    const std::string sheet = style::builtin_stylesheet() + "\n" + theme_data::theme_colors_root_zss(c.colors);
    // A separate harness carries the stylesheet of the case's theme; `f` supplies only the
    // signed-in user and the signals, and its own tree is never mounted.
    qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {1280, 800}}};
    f.auth.current_user.set(components::testing::signed_in());
    h.mount(layout_of(f.auth));
    h.frame();
    f.app.show_add_facility.set(true);
    h.frame();
    h.frame();
    // Index 1 is the window for adding a facility; index 0 is the one for adding a device and
    // index 2 the scheduler's.
    const auto id = h.find("FloatingWindow", 1).value();
    const auto& window = h.element<qelt2::widgets::overlay::FloatingWindowElement>(id);
    ASSERT_TRUE(window.is_visible());
    const qelt2::Rect at = window.window_rect();
    // The centre of the 1280 by 800 viewport is (640, 400); one pixel of tolerance leaves room for
    // rounding.
    EXPECT_NEAR(at.x + at.width / 2, 640, 1) << c.name;
    EXPECT_NEAR(at.y + at.height / 2, 400, 1) << c.name;
    auto image = qelt2::widgets::testing::render_frame(h);
    if (!image) GTEST_SKIP() << "no EGL display can be had";
    qelt2::widgets::testing::write_png_if_asked(*image, c.name);
    // The window's left padding below the title bar takes the theme's surface.
    const qelt2::Rect padding{at.x + 2, at.y + 44, 6, 40};
    // The sampled strip has 6 * 40 = 240 pixels, and more than 216 of them must lie within 4 of
    // the surface colour, so a few differing pixels do not fail the case.
    EXPECT_GT(qelt2::widgets::testing::pixels_near(*image, padding, c.surface, 4), 6 * 40 * 9 / 10)
        << c.name << " " << ::testing::PrintToString(qelt2::widgets::testing::pixel_at(*image, at.x + 4, at.y + 60));
  }
}

TEST(AppLayout, TheAddWindowsKeepThePositionTheUserDraggedThemToAcrossClosing) {
  FrameHarness f;
  f.auth.current_user.set(components::testing::signed_in());
  f.h.mount(layout_of(f.auth));
  f.h.frame();
  const std::pair<qelt2::signal::Signal<bool>, std::size_t> windows[] = {{f.app.show_add_device, 0},
                                                                         {f.app.show_add_facility, 1}};
  for (const auto& [open, nth] : windows) {
    open.set(true);
    f.h.frame();
    f.h.frame();
    // This reference is used again after closing and reopening, so the test relies on the element
    // staying in the tree while its window is hidden.
    const auto& window = f.h.element<qelt2::widgets::overlay::FloatingWindowElement>("FloatingWindow", nth);
    const qelt2::Rect centred = window.window_rect();
    EXPECT_NEAR(centred.x + centred.width / 2, 640, 1) << nth;
    f.h.press(centred.x + 80, centred.y + 18);
    // The pointer goes from (x + 80, y + 18) to (x - 70, y - 62), a shift of -150 and -80, which
    // is the offset expected after reopening.
    f.h.move_to(centred.x - 70, centred.y - 62);
    f.h.release(centred.x - 70, centred.y - 62);
    f.h.frame();
    open.set(false);
    f.h.frame();
    open.set(true);
    f.h.frame();
    f.h.frame();
    EXPECT_EQ(window.window_rect().x, centred.x - 150) << nth;
    EXPECT_EQ(window.window_rect().y, centred.y - 80) << nth;
    // Closed by its page, it leaves no area that takes the page's clicks.
    open.set(false);
    f.h.frame();
    // A hidden window that left its overlay behind would still cover the page, so the list must be
    // empty before the next window has its turn.
    EXPECT_TRUE(f.h.tree.overlays().empty()) << nth;
  }
}

TEST(AppLayout, TheWindowsTitlesFollowTheLanguageAndAMovedWindowStaysWhereItWas) {
  FrameHarness f;
  f.auth.current_user.set(components::testing::signed_in());
  f.h.mount(layout_of(f.auth));
  f.h.frame();
  f.app.show_add_device.set(true);
  f.h.frame();
  f.h.frame();
  using qelt2::widgets::overlay::FloatingWindowElement;
  const qelt2::Rect before = f.h.element<FloatingWindowElement>("FloatingWindow").window_rect();
  f.h.press(before.x + 80, before.y + 18);
  // The drag runs from (x + 80, y + 18) to (x + 20, y + 58), so the window moves by -60 and +40.
  f.h.move_to(before.x + 20, before.y + 58);
  f.h.release(before.x + 20, before.y + 58);
  f.h.frame();
  for (const i18n::Language lang : {i18n::Language::Kz, i18n::Language::En}) {
    f.app.language.set(lang);
    f.h.frame();
    const std::string_view keys[] = {"dialog.add_device", "dialog.add_facility", "scheduler.control"};
    // The keys stand in the order of the windows in the tree. Only the first window is open, so
    // this also checks that hidden windows take the new language.
    for (std::size_t nth = 0; nth < std::size(keys); ++nth) {
      EXPECT_EQ(f.h.element<FloatingWindowElement>("FloatingWindow", nth).accessibility()->name,
                std::string(i18n::translate(keys[nth], lang)))
          << keys[nth];
    }
    // Read again after each language change, because a title of another length must not make the
    // window centre itself anew.
    const qelt2::Rect moved = f.h.element<FloatingWindowElement>("FloatingWindow").window_rect();
    EXPECT_EQ(moved.x, before.x - 60);
    EXPECT_EQ(moved.y, before.y + 40);
  }
}

TEST(AppLayout, EveryPageOfThePageTableHasARoute) {
  FrameHarness f;
  f.auth.current_user.set(components::testing::signed_in());
  f.h.mount(layout_of(f.auth));
  // Taking the ids from the page table itself means that a page added there is tested without a
  // change here.
  for (const context::PageInfo& info : context::PAGES) {
    const std::string_view page = info.id;
    f.app.router->lock()->navigate(page);
    f.h.tree.tick_animations(std::chrono::milliseconds(16));
    f.h.frame();
    const auto view = f.h.find("RouterView");
    ASSERT_TRUE(view);
    EXPECT_EQ(f.h.element<qelt2::widgets::routing::RouterViewElement>(*view).path(), page);
    // Exactly one child means that the route produced a page and that the previous page is gone.
    EXPECT_EQ(f.h.tree.node(*view)->children.size(), 1u) << page;
  }
}

}  // namespace
}  // namespace orvel_nuv::shell
