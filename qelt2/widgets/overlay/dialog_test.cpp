/*
 * Tests the dialog's layout, its input while open and closed, its styling and its rendered pixels.
 * Fixture stacks the dialog over a page button and lets every callback append to one log, so a
 * test reads from a single string which callbacks ran, in what order, and whether the signal was
 * still true. The dialog starts closed, and show() opens it and draws a frame before input is
 * sent. With a viewport of 1000 × 700 the box is (300, 260, 400, 180), from which the press
 * positions follow.
 */
#include "qelt2/widgets/overlay/dialog.h"

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/scroll/page.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::overlay {
namespace {

using testing::WidgetHarness;
using widget::InputEvent;

TEST(Dialog, BoxAndButtonsFollowTheMessageAndTheButtonCount) {
  struct Case {
    bool message;
    std::size_t buttons;
    Size viewport;
    Rect box;
    float first_button_x;
  };
  // In the last case the box is wider than the window and is still centred: x = (300 - 400) / 2 =
  // -50, and its button starts at -50 + 400 - 16 - 80 = 254. Without buttons the expected x is not
  // read.
  const Case cases[] = {
      {true, 2, {1000, 700}, {300, 260, 400, 180}, 516},
      {false, 2, {1000, 700}, {300, 290, 400, 120}, 516},
      {true, 0, {1000, 700}, {300, 288, 400, 124}, 0},
      {false, 1, {300, 200}, {-50, 40, 400, 120}, 254},
  };
  for (const Case& c : cases) {
    const DialogGeometry g = dialog_geometry(400, c.message, c.buttons, c.viewport);
    EXPECT_EQ(g.box, c.box) << c.message << " " << c.buttons;
    ASSERT_EQ(g.buttons.size(), c.buttons);
    for (std::size_t i = 0; i < c.buttons; ++i) {
      // Each step of 88 is a button of 80 and a gap of 8.
      EXPECT_EQ(g.buttons[i], (Rect{c.first_button_x + 88 * static_cast<float>(i), c.box.y + c.box.height - 48, 80, 36}));
    }
  }
}

// A page button under a dialog with "No" and a primary "Yes"; every callback logs its name.
struct Fixture {
  // The callbacks capture this, so a Fixture has to stay where it was built.
  Fixture() : h({.viewport = {1000, 700}, .measurer = false}) {
    h.mount(containers::Stack(
        input::Button("Page").with_on_click(Callback<>([this] { log += "page "; })),
        Dialog("Remove?", open)
            .with_message("It cannot be undone.")
            .with_button({"No", Callback<>([this] { log += "no "; })})
            .with_button({"Yes", Callback<>([this] { log += open.get_untracked() ? "yes(open) " : "yes "; }), true})
            .with_on_close(Callback<>([this] { log += open.get_untracked() ? "close(open) " : "close "; }))));
    h.frame();
  }
  DialogElement& dialog() { return h.element<DialogElement>("Dialog"); }
  // The frame lets the tree pick up the changed signal, and with it the modal region, before a
  // test sends input.
  void show() {
    open.set(true);
    h.frame();
  }

  // The signal and the log stand before the harness: members are destroyed in reverse order, so
  // both outlive the widgets whose callbacks use them.
  signal::Signal<bool> open{false};
  std::string log;
  WidgetHarness h;
};

TEST(Dialog, ClosedItTakesNoInputAndHoldsNoRegion) {
  Fixture f;
  EXPECT_TRUE(f.h.tree.overlays().empty());
  // The click lands on the page's button, which shows that a closed dialog lets input through.
  f.h.press(10, 10);
  f.h.release(10, 10);
  EXPECT_EQ(f.log, "page ");
  EXPECT_EQ(f.h.dump().find("Remove?"), std::string::npos);
}

TEST(Dialog, PressesCloseOutsideTheBoxRunAButtonOrAreSwallowed) {
  // Box (300, 260, 400, 180); "No" at (516, 392), "Yes" at (604, 392).
  struct Case {
    Point press;
    const char* log;
    bool still_open;
  };
  const Case cases[] = {
      {{10, 10}, "close ", false},                      // on the page, under the backdrop
      {{400, 300}, "", true},                           // inside the box
      {{520, 400}, "no close ", false},                 // a button runs before the flag turns false
      {{610, 400}, "yes(open) close ", false},
      {{699, 439}, "", true},                           // the box's last pixel
      {{700, 300}, "close ", false},                    // its right edge lies outside
  };
  // Each case gets a new Fixture, because most presses close the dialog and all of them share one
  // log.
  for (const Case& c : cases) {
    Fixture f;
    f.show();
    EXPECT_TRUE(f.h.press(c.press.x, c.press.y));
    EXPECT_EQ(f.log, c.log) << c.press.x << "," << c.press.y;
    EXPECT_EQ(f.open.get_untracked(), c.still_open);
    // The region goes within the same press that closes the dialog, without waiting for a frame.
    EXPECT_EQ(f.dialog().registered(), c.still_open);
  }
}

TEST(Dialog, OpeningPutsAModalRegionOverTheWindowAndEscapeCloses) {
  Fixture f;
  f.show();
  ASSERT_EQ(f.h.tree.overlays().size(), 1u);
  EXPECT_TRUE(f.h.tree.overlays()[0].modal);
  EXPECT_EQ(f.h.tree.overlays()[0].rect, (Rect{0, 0, 1000, 700}));
  // Keys and the wheel count as handled although they do nothing, so the page never gets them.
  for (const auto code : {widget::KeyCode::Enter, widget::KeyCode::Tab}) {
    EXPECT_TRUE(f.h.send({InputEvent::KeyDown{code}}));
  }
  EXPECT_TRUE(f.h.send({InputEvent::MouseWheel{.delta = 40, .position = {10, 10}}}));
  EXPECT_TRUE(f.open.get_untracked());
  EXPECT_TRUE(f.h.send({InputEvent::KeyDown{widget::KeyCode::Escape}}));
  EXPECT_FALSE(f.open.get_untracked());
  EXPECT_EQ(f.log, "close ");
  EXPECT_TRUE(f.h.tree.overlays().empty());
  // A further frame must not bring back the region that Escape removed.
  f.h.frame();
  EXPECT_TRUE(f.h.tree.overlays().empty());
}

TEST(Dialog, APageThatClosesItRunsNoOnClose) {
  Fixture f;
  f.show();
  // Here the page clears the signal itself. on_close belongs to closings that start in the dialog,
  // so the log stays empty.
  f.open.set(false);
  f.h.frame();
  EXPECT_TRUE(f.h.tree.overlays().empty());
  f.h.press(10, 10);
  EXPECT_EQ(f.log, "");
  EXPECT_FALSE(f.dialog().hit_test(10, 10));
}

TEST(Dialog, HoverFollowsTheButtonsAndRepaintsOncePerChange) {
  Fixture f;
  f.show();
  EXPECT_TRUE(f.h.move_to(520, 400));
  EXPECT_EQ(f.dialog().hovered(), 0u);
  EXPECT_EQ(f.h.tree.input().cursor, CursorIcon::Pointer);
  // The flag is still set from the first move, so it is cleared to show that a move within the
  // same button does not ask for a repaint.
  f.h.tree.input().repaint = false;
  f.h.move_to(521, 401);
  EXPECT_FALSE(f.h.tree.input().repaint);
  f.h.move_to(610, 400);
  EXPECT_EQ(f.dialog().hovered(), 1u);
  EXPECT_TRUE(f.h.tree.input().repaint);
  // Inside the box but on neither button.
  f.h.move_to(400, 300);
  EXPECT_EQ(f.dialog().hovered(), std::nullopt);
}

TEST(Dialog, ButtonBoxesComeFromTheSheetsButtonEntries) {
  WidgetHarness h({.sheet = "Dialog { --button-background: #ff0000; --button-hover-background: #00ff00; "
                            "--primary-button-radius: 2; --primary-button-border-width: 0; }",
                   .viewport = {1000, 700},
                   .measurer = false});
  signal::Signal<bool> open{true};
  h.mount(Dialog("Remove?", open).with_message("It cannot be undone.").with_button({"No", {}, false}).with_button({"Yes", {}, true}));
  h.frame();
  // Entries missing from the sheet keep their defaults: the plain button has its radius of 6 and
  // its border, while the primary one keeps the accent fill and, with a border width of 0, loses
  // the border.
  EXPECT_NE(h.dump().find("rect 516,392 80x36 #ff0000ff r=6 border="), std::string::npos) << h.dump();
  EXPECT_NE(h.dump().find("rect 604,392 80x36 #3b82f6ff r=2\n"), std::string::npos) << h.dump();
  h.move_to(520, 400);
  h.frame();
  EXPECT_NE(h.dump().find("rect 516,392 80x36 #00ff00ff r=6 border="), std::string::npos) << h.dump();
}

TEST(Dialog, ConfirmClosesBeforeItRunsTheAction) {
  signal::Signal<bool> open{true};
  std::string log;
  WidgetHarness h({.viewport = {1000, 700}, .measurer = false});
  h.mount(confirm_dialog("Delete", "Sure?", open, Callback<>([&] { log += open.get_untracked() ? "open" : "closed"; })));
  h.frame();
  // "Cancel" at (516, 392), "OK" at (604, 392).
  h.press(520, 400);
  EXPECT_FALSE(open.get_untracked());
  // No cancel callback was given, so the press closes the dialog and the log stays empty.
  EXPECT_EQ(log, "");
  open.set(true);
  h.frame();
  h.press(610, 400);
  // The action finds the signal already false, unlike a plain button's callback, which runs before
  // the dialog closes.
  EXPECT_EQ(log, "closed");
}

TEST(Dialog, OverAPageItDimsTheWindowAndDrawsItsBox) {
  signal::Signal<bool> open{true};
  // The button is larger than the 480 × 320 window, so its blue lies behind the dialog at the
  // sampled points.
  WidgetHarness h({.sheet = "Button { background-color: #2563eb; width: 600px; height: 900px; }",
                   .viewport = {480, 320}});
  h.mount(containers::Stack(scroll::Page(input::Button("Content")),
                            Dialog("Remove the device?", open)
                                .with_message("The readings stay in the archive.")
                                .with_width(SizeSpec::px(360))
                                .with_button({"Cancel", {}})
                                .with_button({"Remove", {}, true})));
  const auto image = testing::render_frame(h);
  // Rendering needs a display, so a machine without one skips the test instead of failing it.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "dialog_over_page")) std::cout << "wrote " << *path << "\n";
  // Allows each channel to be off by 10.
  const auto near = [](std::array<int, 4> p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 10 && std::abs(p[1] - g) <= 10 && std::abs(p[2] - b) <= 10;
  };
  // Box (60, 70, 360, 180). The page's blue at 60 % under the backdrop, white in the box, the
  // primary button in the accent.
  const auto dimmed = testing::pixel_at(*image, 20, 300);
  // The backdrop is mixed in linear light: blue 0xeb at 60 % comes out as 0xbb, where scaling the
  // byte itself would give 0x8d.
  EXPECT_TRUE(near(dimmed, 0x1b, 0x4d, 0xbb)) << dimmed[0] << "," << dimmed[1] << "," << dimmed[2];
  EXPECT_TRUE(near(testing::pixel_at(*image, 100, 150), 0xff, 0xff, 0xff));
  // "Remove" starts at x = 60 + 360 - 16 - 168 + 88 = 324 and y = 70 + 180 - 48 = 202, so this
  // point is just inside its top left corner.
  const auto primary = testing::pixel_at(*image, 330, 206);
  EXPECT_TRUE(near(primary, 0x3b, 0x82, 0xf6)) << primary[0] << "," << primary[1] << "," << primary[2];
}

}  // namespace
}  // namespace qelt2::widgets::overlay
