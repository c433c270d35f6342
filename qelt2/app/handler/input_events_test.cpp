/*
 * Drives a real handler with hand-made SDL events and checks what its elements receive and which
 * of them holds the focus. Most tests use probes that write each event to a shared log; others
 * mount real widgets such as a spin box, a table, pickers and a text field. Events go straight
 * into the handler, while a key's text waits in SDL's queue, where the handler looks for it. A
 * press carries no position, so a move must come before it, and presses meant as separate clicks
 * need times well apart.
 */
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "qelt2/app/handler/app_handler.h"
#include "qelt2/app/handler/key_map.h"
#include "qelt2/app/system_clipboard.h"
#include "qelt2/testing/shared_loop.h"
#include "qelt2/widget/tree/layout/constraints.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/pickers/color_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/table/testing/table_harness.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widget/tree/testing/probe.h"

namespace qelt2::app::handler {
namespace {

using app::testing::shared_loop;
using widget::tree::testing::Log;
using widget::tree::testing::Probe;

// A handler without a window whose tree holds a root covering 400 x 300 and the children the
// test adds; every element logs what it receives.
class HandlerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY both skip the test, since the shared loop needs an X server.
    if (!display || !*display) GTEST_SKIP() << "no X server";
    ASSERT_TRUE(shared_loop().has_value()) << shared_loop().error();
    // The helpers put a key's text at the head of the queue: what an earlier test left there
    // (a clipboard change another client made) would stand between them.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    InitialStyle style = initial_style(AppConfig{});
    app_ = std::make_unique<AppHandler>(AppConfig{}, nullptr, std::move(style.engine), style.dark);
    app_->set_root_node(add("root", std::nullopt, {0, 0, 400, 300}));
  }

  // Inserts a probe with fixed bounds, so no layout pass is needed to hit it. Accessibility info
  // is set only when a role is given, so `disabled` has no effect without one. Only the root
  // passes no parent.
  NodeId add(std::string name, std::optional<NodeId> parent, Rect bounds,
             std::optional<widget::A11yRole> role = std::nullopt, bool disabled = false) {
    auto probe = std::make_unique<Probe>(std::move(name), log_);
    probe->bounds_ = bounds;
    if (role) {
      probe->info = widget::A11yInfo{};
      probe->info->role = *role;
      probe->info->disabled = disabled;
    }
    return app_->widget_tree().insert(std::move(probe), parent, typeid(Probe), {});
  }

  // Needs the root to be set already, as the field becomes its child.
  NodeId field(std::string name, Rect bounds, bool disabled = false) {
    return add(std::move(name), *app_->root_node(), bounds, widget::A11yRole::TextInput, disabled);
  }

  // Bypasses SDL's queue, so the handler sees this event at once, ahead of whatever is queued.
  void send(SDL_Event event) { app_->window_event(event, *shared_loop()); }

  void move_to(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // SDL's motion coordinates are integers, so a fraction is cut off: 10.9 becomes 10.
    event.motion.x = static_cast<int>(x);
    event.motion.y = static_cast<int>(y);
    send(event);
  }

  // The event's coordinates stay zero, because the handler uses the position of the last move. The
  // time is what decides whether two presses form a double click.
  void button(bool pressed, std::uint32_t time_ms, std::uint8_t which = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = which;
    event.button.timestamp = time_ms;
    send(event);
  }

  // Two calls at nearly the same place with the same default time would make a double click, so
  // tests that click repeatedly pass times a second apart.
  void click_at(float x, float y, std::uint32_t time_ms = 0) {
    move_to(x, y);
    button(true, time_ms);
    button(false, time_ms);
  }

  // A key press; its text, when given, is queued behind it as the window library does.
  void key(SDL_Scancode code, const char* text = nullptr, bool shift = false) {
    // The text is pushed before the key is sent because the key is handled inside send(): by then
    // its text must already be waiting in the queue.
    if (text) {
      SDL_Event typed{};
      typed.type = SDL_TEXTINPUT;
      std::snprintf(typed.text.text, sizeof typed.text.text, "%s", text);
      SDL_PushEvent(&typed);
    }
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    send(event);
  }

  // The log lines of one element, without the pointer's hover traffic.
  std::vector<std::string> received(const std::string& name) const {
    std::vector<std::string> lines;
    for (const std::string& line : *log_) {
      // The space after the name keeps an element from also matching a longer name that begins the
      // same way.
      if (line.rfind(name + " ", 0) != 0) continue;
      const std::string event = line.substr(name.size() + 1);
      if (event.rfind("MouseMove", 0) == 0 || event.rfind("MouseEnter", 0) == 0 || event.rfind("MouseLeave", 0) == 0) continue;
      lines.push_back(event);
    }
    return lines;
  }

  // The probes hold this log too, so a test can read or clear it while they keep writing to it.
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  std::unique_ptr<AppHandler> app_;
};

TEST_F(HandlerInput, PressesCountAsDoubleClicksOnlyWhenQuickAndClose) {
  struct Case {
    const char* name;
    std::uint32_t second_ms;
    float second_x;
    const char* second_event;
  };
  // Both limits are exclusive. Presses 249 ms apart pair and 250 ms apart do not; 3 px apart (10
  // to 13) pair and 4 px apart (10 to 14) do not.
  const Case cases[] = {
      {"quick and close", 200, 13, "DoubleClick { button: Left, position: (13.0, 10.0) }"},
      {"at 249 ms", 249, 10, "DoubleClick { button: Left, position: (10.0, 10.0) }"},
      {"at 250 ms", 250, 10, "MouseDown { button: Left, position: (10.0, 10.0) }"},
      {"4 px away", 100, 14, "MouseDown { button: Left, position: (14.0, 10.0) }"},
  };
  // Each pair starts long after the last one, so no press pairs with an earlier case's.
  std::uint32_t start = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start += 10'000;
    log_->clear();
    move_to(10, 10);
    button(true, start);
    // Only this move changes where the second press lands.
    move_to(c.second_x, 10);
    button(true, start + c.second_ms);
    const std::vector<std::string> got = received("root");
    // Just the two presses remain: moves are filtered out of the log lines and no release is sent.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "MouseDown { button: Left, position: (10.0, 10.0) }");
    EXPECT_EQ(got[1], c.second_event);
  }
  // A double click forgets its presses: a third quick press starts a new pair.
  log_->clear();
  move_to(10, 10);
  // The last case pressed at about 40,100 ms, so the press at 100,000 starts a new pair. The one
  // at 100,200 completes it, and the one at 100,300 stands alone although it is only 100 ms later.
  for (const std::uint32_t time : {100'000u, 100'200u, 100'300u}) button(true, time);
  EXPECT_EQ(received("root"), (std::vector<std::string>{"MouseDown { button: Left, position: (10.0, 10.0) }",
                                                        "DoubleClick { button: Left, position: (10.0, 10.0) }",
                                                        "MouseDown { button: Left, position: (10.0, 10.0) }"}));
}

// The extra buttons are sent as one press and one release, to check the mapping in both
// directions. The right press comes two seconds after the first press and so cannot pair with it.
TEST_F(HandlerInput, BackForwardAndExtraButtonsArriveAsLeftAndWheelLinesAre40Pixels) {
  move_to(5, 6);
  button(true, 0, SDL_BUTTON_X1);
  button(false, 1000, SDL_BUTTON_X2);
  button(true, 2000, SDL_BUTTON_RIGHT);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // One line in the negative direction must arrive as -1 x 40 = -40 pixels.
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1;
  send(wheel);
  EXPECT_EQ(received("root"), (std::vector<std::string>{
                                  "MouseDown { button: Left, position: (5.0, 6.0) }",
                                  "MouseUp { button: Left, position: (5.0, 6.0) }",
                                  "MouseDown { button: Right, position: (5.0, 6.0) }",
                                  "MouseWheel { delta: -40.0, delta_x: 0.0, position: (5.0, 6.0) }",
                              }));
}

TEST_F(HandlerInput, TypedTextComesBeforeItsKeyAndControlCharactersAreDropped) {
  const NodeId name = field("name", {10, 10, 100, 20});
  // The click gives the field the focus, which the typed characters follow; its own log lines are
  // then cleared.
  click_at(20, 20);
  log_->clear();
  key(SDL_SCANCODE_A, "a");
  key(SDL_SCANCODE_RETURN, "\r");
  key(SDL_SCANCODE_UNKNOWN, "\xc3\xa9");
  // Return's "\r" leaves no CharInput, but its KeyDown still arrives. The key without a known
  // scancode gives only its character, and the two bytes of é make one CharInput, not two.
  EXPECT_EQ(received("name"), (std::vector<std::string>{"CharInput('a')", "KeyDown(A)", "KeyDown(Enter)", "CharInput('é')"}));
  EXPECT_EQ(app_->widget_tree().input().focused, name);
}

TEST_F(HandlerInput, TabWalksTheFocusOrderBothWaysAndNeverArrivesAsAKey) {
  field("a", {0, 0, 10, 10});
  field("b", {0, 20, 10, 10});
  field("c", {0, 40, 10, 10});
  // Runs once the fields exist and before the first Tab, as in the other tests that walk the
  // focus.
  app_->refresh_accessibility();
  key(SDL_SCANCODE_TAB);
  key(SDL_SCANCODE_TAB, nullptr, true);
  key(SDL_SCANCODE_TAB);
  // The first Tab enters at a, Shift+Tab wraps back from a to c, and the last Tab wraps forward
  // from c to a. So a gains the focus twice, c gains and loses it once, and b is never visited.
  const std::vector<std::string> expected_a{"FocusGained", "FocusLost", "FocusGained"};
  EXPECT_EQ(received("a"), expected_a);
  EXPECT_EQ(received("c"), (std::vector<std::string>{"FocusGained", "FocusLost"}));
  EXPECT_TRUE(received("b").empty());
  EXPECT_TRUE(received("root").empty());
}

TEST_F(HandlerInput, APressIntoASpinBoxFocusesItSoTabGoesOnFromThere) {
  auto spin = widgets::input::SpinBox(30, 5, 3600, 5).build();
  // A real widget has no preset bounds, so it is measured to exactly 140 x 32 and placed at (10,
  // 10). The click at (80, 26) is its centre.
  spin->measure(widget::tree::layout::tight({140, 32}));
  spin->set_position(10, 10);
  const NodeId box = app_->widget_tree().insert(std::move(spin), *app_->root_node(), typeid(widgets::input::SpinBox), {});
  const NodeId next = field("next", {10, 100, 100, 20});
  app_->refresh_accessibility();
  click_at(80, 26);
  EXPECT_EQ(app_->widget_tree().input().focused, box);
  key(SDL_SCANCODE_TAB);
  // Had the press not focused the box, Tab would start from the beginning of the order instead of
  // going on to the next field.
  EXPECT_EQ(app_->widget_tree().input().focused, next);
}

TEST_F(HandlerInput, PressesFocusFieldsAndClearTheFocusElsewhere) {
  const NodeId name = field("name", {10, 10, 100, 20});
  field("off", {10, 50, 100, 20}, /*disabled=*/true);
  add("button", *app_->root_node(), {10, 100, 100, 20}, widget::A11yRole::Button);
  app_->refresh_accessibility();

  click_at(20, 20);
  EXPECT_EQ(app_->widget_tree().input().focused, name);
  // A second later, so this counts as another single press on a field that already has the focus.
  click_at(30, 20, 1000);
  // The button is enabled and has a role, yet pressing it takes the focus from the field and gets
  // none itself.
  click_at(20, 110, 2000);
  EXPECT_FALSE(app_->widget_tree().input().focused);
  click_at(20, 20, 3000);
  // A disabled field behaves like empty space here: the old focus goes and no new one comes.
  click_at(20, 60, 4000);
  EXPECT_FALSE(app_->widget_tree().input().focused);
  // The second click on the focused field delivers nothing.
  std::vector<std::string> focus_events;
  for (const std::string& event : received("name")) {
    if (event.rfind("Focus", 0) == 0) focus_events.push_back(event);
  }
  // Two gains and two losses match the presses on the field and those on the button and the
  // disabled field.
  EXPECT_EQ(focus_events, (std::vector<std::string>{"FocusGained", "FocusLost", "FocusGained", "FocusLost"}));
}

TEST_F(HandlerInput, APressFocusesATableThatTakesKeysSoArrowsMoveItsCellAfterwards) {
  namespace table = widgets::table;
  struct Case {
    const char* name;
    bool keyboard_navigation;
    bool editable;
    bool focused;
  };
  const Case cases[] = {
      {"keyboard navigation", true, false, true},
      {"editable", false, true, true},
      {"neither", false, false, false},
  };
  // Grows by a second for every click across all cases, so no press pairs with the one before it.
  std::uint32_t time = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widget::tree::WidgetTree& tree = app_->widget_tree();
    const NodeId id = tree.mount(table::testing::numbered_table(20)
                                     .with_keyboard_navigation(c.keyboard_navigation)
                                     .with_editable(c.editable),
                                 *app_->root_node());
    // The table takes 360 x 200 of the 400 x 300 root, which leaves (390, 290) outside it for the
    // later press.
    tree.layout(id, widget::tree::layout::tight({360, 200}));
    app_->refresh_accessibility();
    const auto& element = dynamic_cast<const table::TableViewElement&>(*tree.element(id));
    click_at(60, 44 + 40 + 20, time += 1000);  // row 1, column 0
    // Either option alone is enough for a press to focus the table.
    EXPECT_EQ(tree.input().focused == id, c.focused);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RIGHT);
    const table::CellRef moved{2, 1};
    const table::CellRef clicked{1, 0};
    // The press picks cell (1, 0) in all three cases. Down and Right then lead to (2, 1) only if
    // the table has the focus; otherwise the keys pass it by and the cell stays.
    EXPECT_EQ(element.focused_cell(), c.focused ? moved : clicked);
    // A press outside lets the table go: its keys stop there.
    click_at(390, 290, time += 1000);
    EXPECT_FALSE(tree.input().focused);
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(element.focused_cell(), c.focused ? moved : clicked);
    // Removed so that the next case's table does not share the root with this one.
    tree.remove_subtree(id);
  }
}

TEST_F(HandlerInput, APressInsideAnOpenPopUpKeepsTheFocus) {
  const NodeId name = field("name", {10, 10, 100, 20});
  const NodeId popup = add("popup", *app_->root_node(), {10, 30, 100, 80});
  click_at(20, 20);
  // The overlay is registered by hand with the same rectangle as the element. The press at (20,
  // 50) is inside it but below the field, which ends at y = 30, so only the pop-up rule can keep
  // the focus there.
  app_->widget_tree().overlays().push_back({.rect = {10, 30, 100, 80}, .node = popup, .modal = false});
  click_at(20, 50, 1000);
  EXPECT_EQ(app_->widget_tree().input().focused, name);
  // Outside both the pop-up and the field, so the usual clearing applies again.
  click_at(300, 250, 2000);
  EXPECT_FALSE(app_->widget_tree().input().focused);
}

TEST_F(HandlerInput, AFieldInsideANonModalWindowTakesTheFocusOnAPress) {
  const NodeId name = field("name", {10, 10, 100, 20});
  const NodeId window = add("window", *app_->root_node(), {150, 30, 200, 150});
  const NodeId inner = add("inner", window, {160, 60, 100, 20}, widget::A11yRole::TextInput);
  app_->refresh_accessibility();
  click_at(20, 20);
  // Registered after the first click, so the field behind already has the focus when the window
  // opens.
  app_->widget_tree().overlays().push_back({.rect = {150, 30, 200, 150}, .node = window, .modal = false});
  // Inside the inner field, which covers x 160 to 260 and y 60 to 80. The pop-up rule must not
  // stop a focusable element within the overlay from taking the focus.
  click_at(170, 70, 1000);
  EXPECT_EQ(app_->widget_tree().input().focused, inner);
  click_at(300, 150, 2000);  // the window's empty part keeps it
  EXPECT_EQ(app_->widget_tree().input().focused, inner);
  // The window is not modal, so a field outside it can still be focused while it is open.
  click_at(20, 20, 3000);
  EXPECT_EQ(app_->widget_tree().input().focused, name);
}

// A focused field elsewhere must not keep the characters typed into an open picker.
TEST_F(HandlerInput, APressedPickerTakesTheFocusSoTypedTextReachesItsPopup) {
  const NodeId name = field("name", {10, 10, 100, 20});
  widget::tree::WidgetTree& tree = app_->widget_tree();
  // Inserts a real widget under the root, measures it to exactly 160 x 36 and places it, as no
  // layout pass runs here. The returned reference points into the tree, which owns the element.
  const auto mount = [&](const widget::Widget& widget, Point at) -> widget::Element& {
    const NodeId id = tree.insert(widget.build(), *app_->root_node(), widget::widget_type_of(widget), {});
    widget::Element& element = *tree.element(id);
    element.measure(widget::tree::layout::tight({160, 36}));
    element.set_position(at.x, at.y);
    return element;
  };
  // Empty until the picker's callback fires, so the comparison below also fails if nothing was
  // chosen.
  std::optional<widgets::pickers::PickerTime> chosen_time;
  auto& time = dynamic_cast<widgets::pickers::TimePickerElement&>(
      mount(widgets::pickers::TimePicker().with_use_24h(true).with_on_change(
                widgets::Callback<widgets::pickers::PickerTime>([&](widgets::pickers::PickerTime t) { chosen_time = t; })),
            {120, 10}));
  std::optional<widgets::pickers::PickerColor> chosen_color;
  auto& color = dynamic_cast<widgets::pickers::ColorPickerElement&>(
      mount(widgets::pickers::ColorPicker({0x11, 0x22, 0x33, 255})
                .with_on_change(widgets::Callback<widgets::pickers::PickerColor>(
                    [&](widgets::pickers::PickerColor c) { chosen_color = c; })),
            {200, 60}));
  app_->refresh_accessibility();
  const auto center = [](const Rect& r) { return Point{r.x + r.width / 2, r.y + r.height / 2}; };
  const auto click = [&](Point p, std::uint32_t time_ms) { click_at(p.x, p.y, time_ms); };
  const auto type = [&](std::string_view text) {
    // With no known scancode each character arrives as text only, with no KeyDown beside it.
    for (const char c : text) key(SDL_SCANCODE_UNKNOWN, std::string(1, c).c_str());
  };

  click_at(20, 20);
  // The field must really hold the focus first, or the check at the end, that it received no
  // characters, would prove nothing.
  ASSERT_EQ(tree.input().focused, name);
  log_->clear();
  click(center(time.bounds()), 1000);
  ASSERT_TRUE(time.is_open());
  // Backspaces, then the digits' keys already queued behind them, as a quick typist's arrive.
  const auto retype = [&](widgets::pickers::TimeColumn column, std::string_view digits, std::uint32_t time_ms) {
    click(center(time.number_box(column)), time_ms);
    // Each digit is queued as a key followed by its text. That key stands in front of the text, so
    // the backspaces sent below must not take the digit as their own.
    for (const char c : digits) {
      SDL_Event down{};
      down.type = SDL_KEYDOWN;
      down.key.keysym.scancode = SDL_SCANCODE_UNKNOWN;
      SDL_PushEvent(&down);
      SDL_Event typed{};
      typed.type = SDL_TEXTINPUT;
      // The event is zeroed, so the byte after the digit already ends the string.
      typed.text.text[0] = c;
      SDL_PushEvent(&typed);
    }
    // Sent straight to the handler, so both are handled before the digits that are already queued.
    key(SDL_SCANCODE_BACKSPACE);
    key(SDL_SCANCODE_BACKSPACE);
    // Drains the queued keys and texts in order. A text that its key has already taken is gone
    // from the queue and so is not delivered a second time.
    SDL_Event queued;
    while (SDL_PeepEvents(&queued, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) == 1) send(queued);
  };
  retype(widgets::pickers::TimeColumn::Hour, "7", 2000);
  key(SDL_SCANCODE_RETURN, "\r");
  // The minutes are confirmed by OK alone, without Enter; the window may hand text over apart
  // from its key.
  retype(widgets::pickers::TimeColumn::Minute, "4", 3000);
  // A text event with no key in front of it must reach the picker as well: after the queued 4 it
  // makes the minutes 45.
  SDL_Event lone{};
  lone.type = SDL_TEXTINPUT;
  std::snprintf(lone.text.text, sizeof lone.text.text, "%s", "5");
  send(lone);
  click(center(time.part_rect(widgets::pickers::TimePart::Ok)), 4000);
  // The hour comes from the first column's 7, the minutes from 4 and 5.
  EXPECT_EQ(chosen_time, (widgets::pickers::PickerTime{7, 45}));

  click(center(color.bounds()), 5000);
  ASSERT_TRUE(color.is_open());
  // The colour starts as 112233, so six backspaces remove all its digits; the text is still shown
  // with its # afterwards.
  for (int i = 0; i < 6; ++i) key(SDL_SCANCODE_BACKSPACE);
  type("00ff80");
  EXPECT_EQ(color.hex_text(), "#00ff80");
  // Only red, green and blue were typed, and the alpha stays at 255.
  EXPECT_EQ(chosen_color, (widgets::pickers::PickerColor{0x00, 0xff, 0x80, 255}));
  for (const std::string& event : received("name")) EXPECT_EQ(event.rfind("CharInput", 0), std::string::npos) << event;
}

TEST_F(HandlerInput, AReleaseDuringADragDropsAndEndsItWithoutAMouseUp) {
  const NodeId target = add("target", *app_->root_node(), {0, 0, 50, 50});
  // The element is listed as a drop target and a drag is started by hand, so no press is needed to
  // begin one.
  app_->widget_tree().drop_targets().push_back(target);
  app_->widget_tree().input().drag = widget::tree::DragState{};
  // With a drag under way a move also sends DragMove to the targets, which is why only the last
  // two log lines are compared below.
  move_to(10, 10);
  button(false, 0);
  // The release must end the drag, or the next move would still be sent as a DragMove.
  EXPECT_FALSE(app_->widget_tree().input().drag);
  for (const std::string& event : received("root")) EXPECT_EQ(event.rfind("MouseUp", 0), std::string::npos) << event;
  const std::vector<std::string> got = received("target");
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[got.size() - 2].rfind("Drop", 0), 0u) << got[got.size() - 2];
  EXPECT_EQ(got.back(), "DragEnd { cancelled: false }");
}

TEST_F(HandlerInput, AnEditorsFocusSwitchesTheInputMethodOnOverItsAreaAndOffAgain) {
  const NodeId name = field("name", {10, 10, 100, 20});
  auto* probe = static_cast<Probe*>(app_->widget_tree().element(name));
  // Makes the probe act like an editor: it asks for the input method with an area and the text
  // around the cursor when it gains the focus, and gives it up when it loses it.
  probe->on_event = [](const widget::InputEvent& event, widget::EventCtx& ctx) {
    if (event.is<widget::InputEvent::FocusGained>()) {
      ctx.ime = widget::ImeRequest{.enable = true, .area = {12, 10, 96, 20}};
      ctx.ime_text = "ab";
    }
    if (event.is<widget::InputEvent::FocusLost>()) ctx.ime = widget::ImeRequest{.enable = false};
    return true;
  };
  click_at(20, 20);
  // The request is applied during the click itself, so no frame has to pass before text input is
  // on.
  EXPECT_TRUE(SDL_IsTextInputActive());
  EXPECT_EQ(app_->widget_tree().input().ime_text, "ab");
  click_at(300, 250, 1000);
  // The probe only asks for the input method to be off; the stored text must go with it.
  EXPECT_EQ(app_->widget_tree().input().ime_text, std::nullopt);
  std::vector<std::string> ime;
  for (const std::string& event : received("name")) {
    if (event.rfind("Ime", 0) == 0 || event.rfind("Focus", 0) == 0) ime.push_back(event);
  }
  // Each Ime event follows the focus event that caused it, because the request is applied after
  // the element has handled that event.
  EXPECT_EQ(ime, (std::vector<std::string>{"FocusGained", "ImeEnabled", "FocusLost", "ImeDisabled"}));
}

TEST_F(HandlerInput, AFieldThatLetsTheFocusGoLeavesTheFocusOrderToo) {
  const NodeId name = field("name", {10, 10, 100, 20});
  auto* probe = static_cast<Probe*>(app_->widget_tree().element(name));
  // Only Escape releases the focus; every other event is just marked as handled.
  probe->on_event = [](const widget::InputEvent& event, widget::EventCtx& ctx) {
    if (const auto* key = event.as<widget::InputEvent::KeyDown>(); key && key->key.code == widget::KeyCode::Escape) {
      ctx.release_focus = true;
    }
    return true;
  };
  click_at(20, 20);
  key(SDL_SCANCODE_ESCAPE);
  // The handler's idea of the focus is checked first: were the field still in it, the press below
  // would send FocusLost.
  EXPECT_EQ(app_->widget_tree().input().focused, std::nullopt);
  // Nothing to lose any more: a press elsewhere tells the field nothing.
  log_->clear();
  click_at(300, 250, 1000);
  // Searches the whole log, as a single late FocusLost would be enough to fail.
  EXPECT_TRUE(std::none_of(log_->begin(), log_->end(), [](const std::string& l) { return l == "name FocusLost"; }));
}

// Runs a program and answers its standard output, pumping the window system's events meanwhile
// so that our own clipboard answers it. Empty when it fails or takes over 20 seconds.
std::optional<std::string> run_pumping(std::vector<std::string> argv) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child the pipe's write end becomes standard output, and the read end is closed there.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // These pointers refer to the strings in argv, which live until the function returns. The list
  // must end with a null pointer.
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  // posix_spawnp reports failure by its return value. No child exists then, so only the read end
  // is left to close.
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  // A blocking read would wait for the child while the child waits for our clipboard's answer,
  // which is given only while events are pumped. Non-blocking reads keep the loop turning.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  std::string text;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // WNOHANG gives 0 while the child runs. Once it has exited, the same call reaps it and fills in
  // the status.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child so that it does not stay behind as a zombie.
      waitpid(pid, &status, 0);
      close(out[0]);
      return std::nullopt;
    }
    SDL_PumpEvents();
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  char buffer[256];
  // Picks up what the child wrote between the last read in the loop and its exit.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  // Death by a signal counts as failure, just like a non-zero exit code, even if some text was
  // read.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

TEST_F(HandlerInput, AFieldCopiesToAndPastesFromOtherClientsThroughTheSystemClipboard) {
  if (access("/usr/bin/xclip", X_OK) != 0) GTEST_SKIP() << "xclip is not installed (tools/install-deps)";
  auto clipboard = SystemClipboard::open();
  ASSERT_TRUE(clipboard) << clipboard.error();
  widget::tree::WidgetTree& tree = app_->widget_tree();
  // The field reaches the clipboard through the tree's services, so these are set before it is
  // used.
  tree.set_services({.clipboard = *clipboard});
  const widgets::text_edit::TextField widget("Привет, мир");
  const NodeId id = tree.insert(widget.build(), *app_->root_node(), widget::widget_type_of(widget), {});
  auto& field = dynamic_cast<widgets::text_edit::TextFieldElement&>(*tree.element(id));
  field.measure(widget::tree::layout::tight({200, 40}));
  field.set_position(10, 10);
  app_->refresh_accessibility();
  click_at(20, 20);
  ASSERT_EQ(tree.input().focused, id);

  const auto ctrl = [&](SDL_Scancode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = KMOD_LCTRL;
    send(event);
  };
  ctrl(SDL_SCANCODE_A);
  ctrl(SDL_SCANCODE_C);
  // This process owns the copied text and must answer the other program's request itself, which is
  // why the helper pumps events. The Cyrillic text also shows that UTF-8 survives the way out.
  EXPECT_EQ(run_pumping({"xclip", "-selection", "clipboard", "-o"}), "Привет, мир");

  // Another client takes the clipboard over; it serves it until it is stopped.
  std::string input_path = ::testing::TempDir() + "clipboard_in.txt";
  {
    std::FILE* file = std::fopen(input_path.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("ещё раз", file);
    std::fclose(file);
  }
  // With -quiet xclip stays in the foreground, so the spawned process is the one that serves the
  // clipboard and can be stopped by its id.
  std::vector<std::string> argv{"xclip", "-quiet", "-selection", "clipboard", "-i", input_path};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Keeps the program's own messages out of the test output.
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t owner = 0;
  const int spawned = posix_spawnp(&owner, "xclip", &quiet, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The other client needs a moment to take the clipboard over, and until then a paste may still
  // bring the old text. Selecting everything first makes each try replace the field's content
  // instead of adding to it.
  while (field.text() != "ещё раз" && std::chrono::steady_clock::now() < deadline) {
    ctrl(SDL_SCANCODE_A);
    ctrl(SDL_SCANCODE_V);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(owner, SIGTERM);
  // Collects the stopped process before the result is checked.
  waitpid(owner, nullptr, 0);
  EXPECT_EQ(field.text(), "ещё раз");
}

TEST_F(HandlerInput, WindowRequestsOfAPressWaitForAWindowOrAreTaken) {
  auto* root = static_cast<Probe*>(app_->widget_tree().element(*app_->root_node()));
  // Both requests come from one MouseDown. Other events are answered as unhandled and ask for
  // nothing.
  root->on_event = [](const widget::InputEvent& event, widget::EventCtx& ctx) {
    if (!std::holds_alternative<widget::InputEvent::MouseDown>(event.kind)) return false;
    ctx.minimize = true;
    ctx.toggle_window_visibility = true;
    return true;
  };
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("XDG_SESSION_TYPE");
  move_to(5, 5);
  // Needs no release: window requests are applied at the end of the press itself.
  button(true, 0);
  // Without a window the minimise request stays for later; the visibility toggle hid it.
  EXPECT_TRUE(app_->widget_tree().input().window_requests.minimize);
  EXPECT_FALSE(app_->widget_tree().input().window_requests.toggle_window_visibility);
  EXPECT_FALSE(app_->is_visible());
}

TEST(KeyMap, PhysicalKeysMapToTheirKeysAndOthersToUnknown) {
  // Left and right variants share one key, so the right Shift gives plain Shift. SDL numbers the
  // digit 0 after 9, not before 1, so it has its own case. Keys without a match, such as keypad 1
  // and F13, keep their scancode number: 89 and 104.
  const std::pair<SDL_Scancode, const char*> cases[] = {
      {SDL_SCANCODE_A, "A"},         {SDL_SCANCODE_Z, "Z"},          {SDL_SCANCODE_0, "Num0"},
      {SDL_SCANCODE_1, "Num1"},      {SDL_SCANCODE_9, "Num9"},       {SDL_SCANCODE_F1, "F1"},
      {SDL_SCANCODE_F12, "F12"},     {SDL_SCANCODE_RETURN, "Enter"}, {SDL_SCANCODE_LEFT, "Left"},
      {SDL_SCANCODE_RSHIFT, "Shift"}, {SDL_SCANCODE_LGUI, "Meta"},   {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_KP_1, "Unknown(89)"}, {SDL_SCANCODE_F13, "Unknown(104)"},
  };
  // A failure prints the scancode, which tells the cases apart.
  for (const auto& [code, text] : cases) EXPECT_EQ(widget::debug_text(map_key_code(code)), text) << code;
}

}  // namespace
}  // namespace qelt2::app::handler
