/*
 * Mounts the rail in a widget harness and checks its entries, active and hovered icons, clicks,
 * tooltips and rendered colours. The fixture provides both contexts, mounts the rail and offers
 * helpers that read it back in order from the top. Tests of behaviour need no display; those that
 * look at pixels ask for a renderer and are skipped when there is none. Indexes matter throughout:
 * the settings icon is entry 5 without the administration entry and 6 with it.
 */
#include "orvel_nuv/components/sidebar/sidebar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/navigation/tooltip.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace orvel_nuv::components::sidebar {
namespace {

using models::Permission;
using qelt2::widgets::navigation::TooltipElement;

api::Session session_with(std::vector<Permission> permissions) {
  api::Session session;
  session.token = "t";
  session.user.username = "someone";
  session.user.permissions = std::move(permissions);
  return session;
}

// The rail mounted as the application frame mounts it, with both contexts provided.
struct RailFixture {
  // The defaults give a rail with nobody signed in, the first tab current, no renderer and the
  // built-in colours. Given colours are appended to the built-in sheet as a further block.
  explicit RailFixture(std::optional<api::Session> user = std::nullopt, std::size_t tab = 0, bool rendered = false,
                       const theme_data::ThemeColors* colors = nullptr)
      : sheet(style::builtin_stylesheet() + (colors ? "\n" + theme_data::theme_colors_root_zss(*colors) : "")) {
    // The renderer stays null when it was not asked for or could not be made, and the pixel tests
    // skip on that.
    if (rendered) renderer = qelt2::widgets::testing::make_test_renderer(h);
    if (renderer) {
      auto services = h.tree.services();
      // The tree gets the renderer's image store before the rail is mounted, so the logo goes to
      // the store that the frame is drawn from.
      services.image_store = renderer->image_store();
      h.tree.set_services(services);
    }
    app.current_tab.set(tab);
    // The account must be set before mounting, because the rail reads it only once. Tab and
    // language may still change afterwards.
    auth.current_user.set(std::move(user));
    qelt2::provide_context(app);
    qelt2::provide_context(auth);
    h.mount(*app_sidebar());
    h.frame();
  }

  // The rail's tooltips from the top: the list entries, then the settings icon.
  std::vector<std::string> titles() {
    std::vector<std::string> out;
    // The search by position returns nothing after the last tooltip, which ends the loop.
    for (std::size_t i = 0; const auto id = h.find("Tooltip", i); ++i)
      out.push_back(h.element<TooltipElement>(*id).accessibility()->name.value_or(""));
    return out;
  }
  // The class of each icon box, in rail order.
  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (std::size_t i = 0; const auto id = h.find("DecoratedBox", i); ++i) {
      // The rail has other decorated boxes too, such as the one around the list, so only classes
      // with the icon button prefix are kept.
      for (const std::string& c : h.tree.element(*id)->classes())
        if (c.starts_with("icon-btn")) out.push_back(c);
    }
    return out;
  }
  qelt2::widget::Element::Rect entry_rect(std::size_t index) {
    return h.tree.element(h.find("Tooltip", index).value())->bounds();
  }
  void click_entry(std::size_t index) {
    const auto r = entry_rect(index);
    h.press(r.x + r.width / 2, r.y + r.height / 2);
    h.release(r.x + r.width / 2, r.y + r.height / 2);
    h.frame();
  }

  // Declared before the harness, whose initialiser reads it.
  std::string sheet;
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {72, 640}}};
  std::unique_ptr<qelt2::gpu::renderer::Renderer> renderer;
  context::AppCtx app = context::testing::test_app_ctx();
  api::AuthCtx auth{api::ApiClient("")};
};

TEST(Sidebar, TheAdministrationEntryNeedsOneOfTheThreeReadPermissions) {
  struct Case {
    std::optional<std::vector<Permission>> permissions;  // none: nobody signed in
    bool admin;
  };
  // Only the three read permissions count: an account that may manage users and roles but not read
  // them gets no entry.
  const Case cases[] = {
      {std::nullopt, false},
      {std::vector<Permission>{}, false},
      {std::vector{Permission::DevicesRead, Permission::UsersManage, Permission::RolesManage}, false},
      {std::vector{Permission::UsersRead}, true},
      {std::vector{Permission::RolesRead}, true},
      {std::vector{Permission::DevicesRead, Permission::JournalRead}, true},
  };
  for (const Case& c : cases) {
    std::optional<api::Session> user;
    if (c.permissions) user = session_with(*c.permissions);
    EXPECT_EQ(shows_admin_entry(user), c.admin);
    RailFixture f(user);
    const auto titles = f.titles();
    // Five pages are always listed and the administration entry is the sixth; the settings icon
    // adds one more tooltip.
    const std::size_t entries = c.admin ? 6 : 5;
    ASSERT_EQ(titles.size(), entries + 1);
    EXPECT_EQ(titles[entries - 1], c.admin ? "admin" : std::string(i18n::translate("page.schedules", i18n::Language::Ru)));
    EXPECT_EQ(titles.back(), i18n::translate("page.settings", i18n::Language::Ru));
    EXPECT_EQ(context::sidebar_index(context::PageId::Settings, c.admin), entries);
  }
}

TEST(Sidebar, TheCurrentTabLightsItsEntryOrTheSettingsIcon) {
  RailFixture on_devices(std::nullopt, 2);
  EXPECT_EQ(on_devices.boxes(), (std::vector<std::string>{"icon-btn", "icon-btn", "icon-btn-active", "icon-btn",
                                                         "icon-btn", "icon-btn"}));
  // Without the administration entry, tab 5 is the settings icon.
  RailFixture on_settings(std::nullopt, 5);
  EXPECT_EQ(on_settings.boxes(), (std::vector<std::string>{"icon-btn", "icon-btn", "icon-btn", "icon-btn", "icon-btn",
                                                          "icon-btn-active"}));
  // The same tab 5 now lights the administration entry, and the settings icon has moved on to 6.
  RailFixture on_admin(session_with({Permission::JournalRead}), 5);
  EXPECT_EQ(on_admin.boxes()[5], "icon-btn-active");
  EXPECT_EQ(on_admin.boxes()[6], "icon-btn");
}

TEST(Sidebar, HoverMarksOnlyAnUnselectedEntry) {
  RailFixture f(std::nullopt, 1);
  const auto r0 = f.entry_rect(0);
  f.h.move_to(r0.x + r0.width / 2, r0.y + r0.height / 2);
  f.h.frame();
  EXPECT_EQ(f.boxes()[0], "icon-btn-hover");
  // The pointer moves on to the selected entry: the first one loses its hover look, and the
  // selected one stays active instead of turning to hover.
  const auto r1 = f.entry_rect(1);
  f.h.move_to(r1.x + r1.width / 2, r1.y + r1.height / 2);
  f.h.frame();
  EXPECT_EQ(f.boxes()[0], "icon-btn");
  EXPECT_EQ(f.boxes()[1], "icon-btn-active");
}

TEST(Sidebar, ClickingAnEntryNavigatesAndRepeatedClicksKeepOneHistoryEntry) {
  RailFixture f;
  // A device is selected first, so that the click can be seen to clear it. The default id still
  // counts as a selection, since the optional holds a value.
  f.app.selected_device.set(json::Uuid{});
  f.click_entry(2);
  EXPECT_EQ(f.app.current_page.get_untracked(), "devices");
  EXPECT_EQ(f.app.current_tab.get_untracked(), 2u);
  EXPECT_EQ(f.app.selected_device.get_untracked(), std::nullopt);
  EXPECT_EQ(f.boxes()[2], "icon-btn-active");
  // A second click on the current page adds no history, while the click on another page below
  // does.
  f.click_entry(2);
  ASSERT_EQ(f.app.history.get_untracked().size(), 1u);
  EXPECT_EQ(f.app.history.get_untracked()[0].page, "devices");
  f.click_entry(0);
  EXPECT_EQ(f.app.history.get_untracked().size(), 2u);
}

TEST(Sidebar, TheSettingsIconShowsSettingsWithoutHistoryOrClearingTheSelection) {
  // With the administration entry present the settings icon is entry 6, which is the index clicked
  // and expected as the tab.
  RailFixture f(session_with({Permission::UsersRead}));
  const json::Uuid device{};
  f.app.selected_device.set(device);
  f.click_entry(6);
  EXPECT_EQ(f.app.current_page.get_untracked(), "settings");
  EXPECT_EQ(f.app.current_tab.get_untracked(), 6u);
  EXPECT_EQ(f.app.selected_device.get_untracked(), device);
  EXPECT_TRUE(f.app.history.get_untracked().empty());
  EXPECT_EQ(f.boxes()[6], "icon-btn-active");
}

TEST(Sidebar, TooltipsFollowTheLanguage) {
  RailFixture f;
  // The language changes after mounting, so the new names show that the rail follows the signal
  // without a remount.
  f.app.language.set(i18n::Language::En);
  f.h.frame();
  const auto titles = f.titles();
  EXPECT_EQ(titles.front(), i18n::translate("page.dashboard", i18n::Language::En));
  EXPECT_EQ(titles.back(), i18n::translate("page.settings", i18n::Language::En));
}

TEST(Sidebar, RendersTheRailWithItsActiveButton) {
  RailFixture f(std::nullopt, 0, true);
  if (!f.renderer) GTEST_SKIP() << "no EGL display";
  const auto image = qelt2::widgets::testing::render_frame_with(*f.renderer, f.h);
  qelt2::widgets::testing::write_png_if_asked(image, "sidebar");
  const auto active = f.entry_rect(0);
  const auto idle = f.entry_rect(1);
  // A corner of each 48 px box, clear of the glyph: the active colour differs from the idle one,
  // and both differ from the rail between the boxes.
  const auto at = [&](const qelt2::widget::Element::Rect& r, float dy) {
    return qelt2::widgets::testing::pixel_at(image, static_cast<std::uint32_t>(r.x + r.width / 2),
                                             static_cast<std::uint32_t>(r.y + r.height / 2 + dy));
  };
  // Measured from the centre, the box reaches 24 px up and the glyph 16, so -20 hits the box above
  // the glyph. At -30 the point has left the box but is still inside the 72 px row, which reaches
  // 36.
  EXPECT_NE(at(active, -20), at(idle, -20));
  EXPECT_NE(at(idle, -20), at(idle, -30));
}

// Relative luminance of sRGB bytes, for contrast ratios.
double luminance(const std::array<int, 4>& p) {
  const auto linear = [](int byte) {
    // Bytes are scaled to 0..1 and then made linear, since the weights below apply to linear light
    // and not to the stored values.
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double contrast(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter and the result
  // is at least 1. Black against white gives 1.05 / 0.05 = 21, and the added 0.05 keeps black from
  // dividing by zero.
  return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

// The strongest contrast of the 32 px glyph of an entry against a corner of its box.
double glyph_contrast(const qelt2::gpu::RgbaImage& image, const qelt2::widget::Element::Rect& entry) {
  const auto cx = static_cast<std::uint32_t>(entry.x + entry.width / 2);
  const auto cy = static_cast<std::uint32_t>(entry.y + entry.height / 2);
  // 20 px above the centre lies inside the box but clear of the glyph, which ends at 16.
  const auto box = qelt2::widgets::testing::pixel_at(image, cx, cy - 20);
  double best = 1;
  // Scans the 32 by 32 square around the centre and keeps the maximum, because background and
  // smoothed edge pixels inside it have less contrast than the glyph's solid strokes.
  for (std::uint32_t y = cy - 16; y < cy + 16; ++y)
    for (std::uint32_t x = cx - 16; x < cx + 16; ++x)
      best = std::fmax(best, contrast(qelt2::widgets::testing::pixel_at(image, x, y), box));
  return best;
}

TEST(Sidebar, TheRailIconsReadOnTheLightTheme) {
  RailFixture f(std::nullopt, 0, true, &theme_data::LIGHT_COLORS);
  if (!f.renderer) GTEST_SKIP() << "no EGL display";
  const auto image = qelt2::widgets::testing::render_frame_with(*f.renderer, f.h);
  qelt2::widgets::testing::write_png_if_asked(image, "sidebar-light");
  // Entry 0 is active; the others, the settings icon last, are idle.
  EXPECT_GE(glyph_contrast(image, f.entry_rect(0)), 2.5);
  // The number of tooltips bounds the loop, so the settings icon is measured along with the idle
  // list entries.
  for (std::size_t i = 1; i < f.titles().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(glyph_contrast(image, f.entry_rect(i)), 3.0);
  }
}

TEST(Sidebar, TheLogoIsTintedWithTheActiveSidebarText) {
  struct Case {
    const theme_data::ThemeColors* colors;
    std::array<int, 3> tint;
    bool white_left = true;  // an untinted logo is white
  };
  // Only the light theme can show that no white is left, because in the dark one the tint is white
  // itself.
  const Case cases[] = {{&theme_data::DARK_COLORS, {0xFF, 0xFF, 0xFF}},
                        {&theme_data::LIGHT_COLORS, {0x00, 0x96, 0xB7}, false}};
  for (const Case& c : cases) {
    RailFixture f(std::nullopt, 0, true, c.colors);
    if (!f.renderer) GTEST_SKIP() << "no EGL display";
    const auto image = qelt2::widgets::testing::render_frame_with(*f.renderer, f.h);
    const auto logo = f.h.tree.element(f.h.find("Image").value())->bounds();
    SCOPED_TRACE(c.tint[0]);
    // Each channel may differ a little from the tint, and a minimum of 40 matching pixels is asked
    // for, as smoothed edges blend with the background.
    EXPECT_GE(qelt2::widgets::testing::pixels_near(image, logo, c.tint, 12), 40);
    if (!c.white_left) {
      EXPECT_EQ(qelt2::widgets::testing::pixels_near(image, logo, {0xFF, 0xFF, 0xFF}, 12), 0);
    }
  }
}

}  // namespace
}  // namespace orvel_nuv::components::sidebar
