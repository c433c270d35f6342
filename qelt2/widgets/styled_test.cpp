/*
 * Checks that a Styled wrapper is invisible to the tree except for the classes and declarations it
 * adds. One case swaps a bare text for a styled one under a Reactive and compares the element
 * before and after; the other compares the node and the painted dump of wrapped and bare widgets.
 */
#include "qelt2/widgets/styled.h"

#include <gtest/gtest.h>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets {
namespace {

using containers::DecoratedBox;
using containers::Reactive;
using testing::HarnessOptions;
using testing::WidgetHarness;
using widgets::basic::Text;
using widgets::basic::TextElement;

TEST(Styled, ABareAndAStyledTextShareOneElementAcrossRebuilds) {
  const signal::Signal<int> step(0);
  WidgetHarness h(HarnessOptions{.sheet = ".big { font-size: 30; }"});
  h.mount(Reactive::of([step]() -> std::vector<std::unique_ptr<widget::Widget>> {
    std::vector<std::unique_ptr<widget::Widget>> out;
    // Reading the signal inside the callback ties the children to it, so step.set(1) leads to a
    // rebuild in the next frame.
    if (step.get() == 0) {
      out.push_back(std::make_unique<Text>("bare"));
    } else {
      // The doubled space and repeated name must collapse to the single class "big".
      out.push_back(std::make_unique<Styled<Text>>(styled(Text("styled")).class_("big  big")));
    }
    return out;
  }));
  h.frame();
  TextElement* element = &h.element<TextElement>("Text");
  step.set(1);
  h.frame();
  // The same address shows that the element was updated in place, not replaced.
  EXPECT_EQ(&h.element<TextElement>("Text"), element);
  EXPECT_EQ(element->classes(), std::vector<std::string>{"big"});
  EXPECT_EQ(element->font_size(), 30);
  EXPECT_EQ(element->shown_text(1000), "styled");
}

TEST(Styled, InlineDeclarationsReachTheNodeAndWithoutAnyItBuildsLikeTheBareWidget) {
  WidgetHarness h;
  const qelt2::NodeId id =
      h.mount(styled(DecoratedBox()).style("background-color", zss::StyleValue::Color{{255, 0, 0, 255}}));
  h.frame();
  EXPECT_EQ(h.tree.node(id)->inline_style.size(), 1u);
  EXPECT_EQ(h.dump(), "rect 0,0 400x300 #ff0000ff\n");

  WidgetHarness bare;
  bare.mount(Text("same"));
  bare.frame();
  WidgetHarness wrapped;
  wrapped.mount(styled(Text("same")));
  wrapped.frame();
  EXPECT_EQ(wrapped.dump(), bare.dump());
  // The node records the inner Text's type, not that of Styled<Text>, which is what lets the two
  // share an element.
  EXPECT_EQ(wrapped.tree.node(*wrapped.tree.root())->widget_type, bare.tree.node(*bare.tree.root())->widget_type);
}

}  // namespace
}  // namespace qelt2::widgets
