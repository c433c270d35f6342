/*
 * Probes the width of a mounted label, then puts the same label in boxes around that width and
 * looks for its text in the drawn commands.
 */
#include "qelt2/widgets/basic/whole_text.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::basic {
namespace {

TEST(WholeText, IsDrawnWhereItFitsAndNotAtAllWhereItWouldBeCut) {
  testing::WidgetHarness probe({.viewport = {400, 100}});
  probe.mount(WholeText("08:30 (45м)"));
  probe.frame();
  // The element inherits its type name, so it is found under "Text".
  const float natural = probe.element<WholeTextElement>("Text").bounds().width;
  const struct {
    float room;
    bool drawn;
  } cases[] = {{natural + 40, true}, {natural, true}, {natural - 2, false}, {12, false}};
  // A box of exactly the probed width still draws; 2 px less draws nothing.
  for (const auto& c : cases) {
    const std::string sheet = "DecoratedBox { width: " + std::to_string(c.room) + "; }";
    testing::WidgetHarness h({.sheet = sheet, .viewport = {400, 100}});
    h.mount(containers::DecoratedBox(WholeText("08:30 (45м)")));
    h.frame();
    EXPECT_EQ(h.dump().find("08:30") != std::string::npos, c.drawn) << c.room << "\n" << h.dump();
    // An ellipsis would mean a cut label was painted.
    EXPECT_EQ(h.dump().find("…"), std::string::npos) << c.room;
  }
}

}  // namespace
}  // namespace qelt2::widgets::basic
