/*
 * Drives the whole page as a user would: it mounts the page on a frame harness, presses toolbar
 * buttons by label and waits for texts to appear in the dumped tree. Requests go to a local fake
 * server, which can be scripted to fail or to reply with nothing, and which records what was
 * asked. Each test calls open() first, after SetUp has signed in and filled the contexts. Loads
 * and exports finish asynchronously, so their results are awaited by drawing frames until a
 * condition holds.
 */
#include "orvel_nuv/pages/readings/readings_page.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/platform/testing/fake_portal.h"
#include "tests/fake_server/fault_script.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/scroll/page.h"

namespace orvel_nuv::pages::readings {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::RecordedRequest;

// Has to be a device the fake server has readings for, since tests wait for a filled table.
constexpr const char* HEATING_DEVICE = "3fcb4b70-f79a-4ffc-a71b-9592244ececa";

// The page against the loopback server, in English, for a December the fixtures fill.
struct ReadingsPageTest : ::testing::Test {
  // Everything here has to precede open(), because the page takes its contexts while it is being
  // built. English is set because labels and expected texts are looked up in English.
  void SetUp() override {
    qelt2::async_runtime::record_ui_thread();
    server.sign_in();
    f.auth.api = server.client;
    qelt2::provide_context(f.auth);
    f.app.language.set(i18n::Language::En);
    models::Device device;
    device.id = json::Uuid::parse(HEATING_DEVICE).value();
    device.name = "Узел-7 (корпус 2)";
    f.app.devices.set(std::make_shared<const std::vector<models::Device>>(std::vector{device}));
  }

  // Draws one frame after mounting, so the tree is laid out before a test looks for buttons in it.
  void open(std::optional<json::Uuid> device, platform::PortalBus portal = {}) {
    page = readings_page(device, std::move(portal));
    f.h.mount(*page);
    f.h.frame();
  }

  // Waits for a text that starts so.
  bool shows_eventually(std::string_view start) {
    // The search text has an opening quote but no closing one, so it matches the beginning of a
    // text. A caller that ends its argument with a quote asks for the whole text, as in "Records:
    // 0\"".
    return api::testing::drain_until([&] {
      f.h.frame();
      return f.h.dump().find("text \"" + std::string(start)) != std::string::npos;
    });
  }

  std::size_t readings_requests() const {
    std::size_t n = 0;
    // Adds 1 for each recorded request with exactly this path, whatever its method or outcome, so
    // failed loads count too.
    for (const RecordedRequest& r : server.server.requests()) n += r.path == "/api/readings";
    return n;
  }

  // Presses the toolbar button with this label.
  void press(std::string_view key) {
    const std::string label(i18n::translate(key, i18n::Language::En));
    // Goes through the buttons in tree order until the accessible name equals the label. When they
    // run out, the assertion fails the test but returns only from this helper, so the test body
    // goes on.
    for (std::size_t i = 0;; ++i) {
      const auto id = f.h.find(qelt2::widgets::input::ButtonElement::TYPE_NAME, i);
      ASSERT_TRUE(id) << label;
      const auto box = f.h.tree.element(*id)->bounds();
      if (!f.h.tree.element(*id)->accessibility() || f.h.tree.element(*id)->accessibility()->name != label) continue;
      // A click is a press and a release at the button's centre; the frame afterwards lets the
      // change reach the tree.
      f.h.press(box.x + box.width / 2, box.y + box.height / 2);
      f.h.release(box.x + box.width / 2, box.y + box.height / 2);
      f.h.frame();
      return;
    }
  }

  // Members are destroyed in reverse order: the page goes first, then the harness, and last the
  // server whose client the page uses.
  api::testing::ServerFixture server;
  components::testing::FrameHarness f;
  std::unique_ptr<qelt2::widget::Widget> page;
};

TEST_F(ReadingsPageTest, WithoutADeviceNothingIsAskedAndTheNoDataPlaceholderShows) {
  open(std::nullopt);
  EXPECT_TRUE(shows_eventually(i18n::translate("readings.no_data", i18n::Language::En)));
  EXPECT_EQ(readings_requests(), 0u);
  // An export has nothing to write and says so.
  press("readings.export_csv");
  ASSERT_TRUE(f.app.notice.get_untracked());
  EXPECT_EQ(f.app.notice.get_untracked()->text_key, "readings.no_data");
  // Nor has the preview any sheets to show.
  press("readings.print_preview");
  // With the closing quote this matches a text that is just the ellipsis.
  EXPECT_TRUE(shows_eventually("\u2026\""));
  EXPECT_FALSE(f.with_class("a4-page"));
}

TEST_F(ReadingsPageTest, TheChosenDeviceLoadsAtOnceIntoTheTableWhichExportsToTheChosenFile) {
  qelt2::testing::TempDir dir;
  const auto path = dir / "export.xlsx";
  // Stands in for the desktop's file dialog and answers with this path, so the export writes into
  // the temporary directory.
  platform::testing::FakePortal portal(platform::testing::file_uri(path));
  open(json::Uuid::parse(HEATING_DEVICE).value(), portal.bus());
  ASSERT_TRUE(shows_eventually("Records: "));
  // Building the page and starting its effects must cause one load, not one per signal.
  EXPECT_EQ(readings_requests(), 1u);
  EXPECT_TRUE(f.with_class("readings-table"));
  press("readings.export_excel");
  // The file is written in the background; the notice is the sign that it has finished and can be
  // read.
  ASSERT_TRUE(api::testing::drain_until([&] { return f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(f.app.notice.get_untracked()->text_key, "readings.export_success");
  // An .xlsx file is a ZIP archive, and those begin with "PK".
  EXPECT_TRUE(qelt2::testing::read_file(path).starts_with("PK"));
  EXPECT_NE(portal.options().find(".xlsx"), std::string::npos) << portal.options();
}

TEST_F(ReadingsPageTest, AFailedLoadSaysSoAndRetryLoadsAgain) {
  // Only the first request fails; the retry gets the server's normal reply.
  server.server.script("GET", "/api/readings", tests::fake_server::Fault::reply(500, "{}").once());
  open(json::Uuid::parse(HEATING_DEVICE).value());
  ASSERT_TRUE(shows_eventually(i18n::translate("readings.load_failed", i18n::Language::En)));
  // A failure must not look like an absence of data.
  EXPECT_FALSE(f.shows_text(i18n::translate("readings.no_data", i18n::Language::En)));
  press("btn.retry");
  ASSERT_TRUE(shows_eventually("Records: "));
  // One failed request and one from the retry button.
  EXPECT_EQ(readings_requests(), 2u);
}

// A reply of no readings is still data: the table shows, counting none, and no placeholder.
TEST_F(ReadingsPageTest, AReplyOfNoReadingsShowsTheEmptyTable) {
  server.server.script("GET", "/api/readings", tests::fake_server::Fault::reply(200, "[]"));
  open(json::Uuid::parse(HEATING_DEVICE).value());
  // The closing quote makes the count exact; without it "Records: 05" would match too.
  ASSERT_TRUE(shows_eventually("Records: 0\""));
  EXPECT_TRUE(f.with_class("readings-table"));
  EXPECT_FALSE(f.shows_text(i18n::translate("readings.no_data", i18n::Language::En)));
}

TEST_F(ReadingsPageTest, TheA4SwitchShowsTheSheetsAndThePreviewOpens) {
  open(json::Uuid::parse(HEATING_DEVICE).value());
  ASSERT_TRUE(shows_eventually("Records: "));
  press("readings.page_layout_a4");
  // The first sheet's table; its footer is below the window.
  EXPECT_TRUE(shows_eventually("Date\""));
  EXPECT_TRUE(f.with_class("a4-page"));
  EXPECT_FALSE(f.h.dump().find("text \"Records: ") != std::string::npos);
  // The switch reaches the settings through the page's save effect, with no separate save step.
  EXPECT_TRUE(f.app.settings->snapshot().ui_state.readings_page_layout_a4);
  EXPECT_TRUE(f.with_class("active"));

  press("readings.print_preview");
  EXPECT_TRUE(shows_eventually("Print preview"));
  // Taller than the 800 px main window, it is cut to it and lies wholly inside.
  f.h.frame();
  // The preview asks for a height of 1000, so without the cut it could not fit into 800.
  const auto window = f.h.element<qelt2::widgets::overlay::FloatingWindowElement>("FloatingWindow").window_rect();
  EXPECT_GE(window.y, 0);
  EXPECT_LE(window.y + window.height, 800) << window.x << "," << window.y << " " << window.width << "x" << window.height;
}

TEST_F(ReadingsPageTest, TheWheelOverThePreviewsSheetScrollsItDownToTheSecondSheet) {
  open(json::Uuid::parse(HEATING_DEVICE).value());
  ASSERT_TRUE(shows_eventually("Records: "));
  press("readings.print_preview");
  ASSERT_TRUE(shows_eventually("Print preview"));
  f.h.frame();
  const auto window = f.h.element<qelt2::widgets::overlay::FloatingWindowElement>("FloatingWindow").window_rect();
  // The main page may have scroll areas of its own, so the preview's one is recognised by its
  // place. One pixel is allowed for rounding at the right edge; the bottom edge is checked
  // separately below.
  const auto inside_window = [&](const qelt2::widget::Element::Rect& r) {
    return r.x >= window.x && r.y >= window.y && r.x + r.width <= window.x + window.width + 1;
  };
  std::optional<qelt2::NodeId> preview;
  for (std::size_t i = 0; const auto id = f.h.find(qelt2::widgets::scroll::PageElement::TYPE_NAME, i); ++i) {
    if (inside_window(f.h.tree.element(*id)->bounds())) preview = id;
  }
  ASSERT_TRUE(preview);
  const auto& page = f.h.element<qelt2::widgets::scroll::PageElement>(*preview);
  const auto view = page.bounds();
  EXPECT_LE(view.y + view.height, window.y + window.height);
  // Element bounds do not include scrolling, so the scroll offset is subtracted to get the place
  // on screen. The bounds are read again at every call, as frames are drawn in between.
  const auto second_sheet = [&] { return f.h.tree.element(f.with_class("a4-page", 1).value())->bounds(); };
  // The second sheet has to start out of view, otherwise reaching it would prove no scrolling.
  ASSERT_GT(second_sheet().y - page.scroll_offset().y, view.y + view.height);
  const qelt2::Point over_sheet{view.x + view.width / 2, view.y + view.height / 2};
  // Turns the wheel until the second sheet's top reaches the middle of the view. The limit of 200
  // steps ends the loop if scrolling has no effect, and the checks after it then fail.
  for (int i = 0; i < 200 && second_sheet().y - page.scroll_offset().y > view.y + view.height / 2; ++i) {
    f.h.send({qelt2::widget::InputEvent::MouseWheel{.delta = -120, .position = over_sheet}});
    f.h.frame();
  }
  EXPECT_GT(page.scroll_offset().y, 0);
  EXPECT_LT(second_sheet().y - page.scroll_offset().y, view.y + view.height / 2);
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
