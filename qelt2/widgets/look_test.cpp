/*
 * Checks which layer a widget's colour comes from and how a focused border is mixed. Each layer
 * gets its own grey, so the resulting fill names the layer that won. The fill stands for the other
 * colours in the layer tests.
 */
#include "qelt2/widgets/look.h"

#include <gtest/gtest.h>

#include <memory>

namespace qelt2::widgets {
namespace {

const Color kOwn = Color::from_hex("#101010");
const Color kBase = Color::from_hex("#202020");
const Color kHover = Color::from_hex("#303030");
const Color kRunning = Color::from_hex("#404040");
const Color kDefault = Color::from_hex("#505050");

std::shared_ptr<const zss::VisualStyle> fill_style(Color c) {
  zss::VisualStyle style;
  style.background = c;
  return std::make_shared<const zss::VisualStyle>(style);
}

// Mixed colours carry float rounding, so they are compared within a tolerance; colours passed
// through unchanged are compared exactly.
void expect_near(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Which layers a case sets, from the weakest to the strongest.
struct Layers {
  bool own = false;
  bool base = false;
  bool hover = false;
  bool running = false;
};

zss::StyleFields fields_with(const Layers& layers) {
  zss::StyleFields f;
  if (layers.own) f.background = kOwn;
  if (layers.base) f.base_style = fill_style(kBase);
  if (layers.hover) f.hover_style = fill_style(kHover);
  // The transition's start equals the base colour, so a result of kRunning can only come from its
  // end value.
  if (layers.running) f.transitions.active.push_back({.property = "background-color", .from = kBase, .to = kRunning});
  return f;
}

TEST(Look, EachColourTakesTheFirstLayerThatSetsIt) {
  struct Case {
    Layers layers;
    bool hovered;
    Color expected;
  };
  // Each case adds one layer to the one before. The hover style appears twice, since it may count
  // only while the pointer is there, and the last case shows that a transition needs no layer
  // beneath it.
  const Case cases[] = {
      {{}, false, kDefault},
      {{.own = true}, false, kOwn},
      {{.own = true, .base = true}, false, kBase},
      {{.own = true, .base = true, .hover = true}, false, kBase},
      {{.own = true, .base = true, .hover = true}, true, kHover},
      {{.own = true, .base = true, .hover = true, .running = true}, true, kRunning},
      {{.running = true}, false, kRunning},
  };
  for (const Case& c : cases) {
    const Look look = resolve_look(fields_with(c.layers), {.hovered = c.hovered}, {.fill = kDefault});
    EXPECT_EQ(look.fill, c.expected) << c.layers.own << c.layers.base << c.layers.hover << c.layers.running << c.hovered;
  }
}

TEST(Look, SettledLooksIgnoreRunningTransitionsUntilLaidOver) {
  const zss::StyleFields f = fields_with({.base = true, .running = true});
  const Look settled = settled_look(f, {});
  EXPECT_EQ(settled.fill, kBase);
  EXPECT_EQ(with_running(f, settled).fill, kRunning);
}

TEST(Look, AFocusedInputTakesItsFocusBorderElseMixesTowardTheAccent) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  const Color blue{0, 0, 1, 1};
  zss::StyleFields plain;
  // Each channel goes 70 % of the way: 0.5 + (0 - 0.5) × 0.7 = 0.15 for red and green, 0.5 + (1 -
  // 0.5) × 0.7 = 0.85 for blue.
  expect_near(focus_border(plain, {.border = grey, .accent = blue}), {0.15f, 0.15f, 0.85f, 1});
  EXPECT_EQ(focus_border(plain, {.border = TRANSPARENT, .accent = blue}), blue);
  zss::VisualStyle focus;
  focus.border_color = grey;
  zss::StyleFields styled;
  styled.focus_style = std::make_shared<const zss::VisualStyle>(focus);
  EXPECT_EQ(focus_border(styled, {.border = grey, .accent = blue}), grey);
}

}  // namespace
}  // namespace qelt2::widgets
