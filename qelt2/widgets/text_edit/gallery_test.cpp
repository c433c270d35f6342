// The text editors on one page, rendered offscreen and checked by probes.

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/text_edit/multiline_edit.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::text_edit {
namespace {

using containers::Column;
using widgets::testing::WidgetHarness;
using widget::InputEvent;

// Compares red, green and blue separately and ignores alpha. The tolerance is inclusive: with 8,
// an expected 0xff accepts 247 and rejects 246.
bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance = 8) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST(TextEditGallery, FieldsAndTheLogRenderWithSelectionCaretAndGutter) {
  WidgetHarness h({.viewport = {360, 280}});
  const zss::StyleSize width{320, zss::LengthUnit::Px};
  h.mount(Column()
              .with_gap(12)
              .child(TextField("Гамбург").with_width(width).with_icon(std::string(visual::icons::SEARCH)))
              .child(TextField("secret").with_width(width).with_password(true))
              .child(TextField().with_width(width).with_placeholder("Логин"))
              .child(MultilineTextEdit("TX 01 03 00 00\nRX 01 03 02 00 2A\nTX 01 06 00 01")
                         .with_rows(4)
                         .with_line_numbers(true)
                         .with_read_only(true)));
  h.frame();
  const auto field = h.find("TextField").value();
  // The focus is set twice, in the tree's input state and by an event to the element, because the
  // element draws from its own flag.
  h.tree.input().focused = field;
  h.tree.deliver_event(field, {InputEvent::FocusGained{}});
  // Ctrl is held for this one key, making it Ctrl+A, and let go before the frame is rendered.
  h.tree.input().modifiers.ctrl = true;
  h.send({InputEvent::KeyDown{widget::KeyCode::A}});
  h.tree.input().modifiers = {};
  const auto image = widgets::testing::render_frame(h);
  // Without a display the pixel checks are skipped, not failed; the mounting and the events above
  // have still run.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = widgets::testing::write_png_if_asked(*image, "text_edit_gallery")) std::cout << "wrote " << *path << "\n";
  const auto probe = [&](const Rect& r, float dx, float dy) {
    return widgets::testing::pixel_at(*image, static_cast<std::uint32_t>(r.x + dx), static_cast<std::uint32_t>(r.y + dy));
  };
  const auto at = [&](std::string_view type, std::size_t nth) { return h.element<widget::Element>(type, nth).bounds(); };

  // The focused field: accent ring, the selection behind the text.
  const Rect focused = at("TextField", 0);
  // Half the width along and half a pixel down is the middle of the top edge, clear of the rounded
  // corners.
  const auto ring = probe(focused, focused.width / 2, 0.5f);
  EXPECT_TRUE(near(ring, 0x6e, 0x9c, 0xf0, 40)) << ring[0] << "," << ring[1] << "," << ring[2];
  const auto selected = probe(focused, 40, 10);
  EXPECT_TRUE(near(selected, 0xe5, 0xef, 0xfe, 12)) << selected[0] << "," << selected[1] << "," << selected[2];
  // The unfocused fields: the light border and a white inside.
  EXPECT_TRUE(near(probe(at("TextField", 2), 100, 0), 0xd1, 0xd5, 0xdb, 20));
  EXPECT_TRUE(near(probe(at("TextField", 2), 300, 20), 0xff, 0xff, 0xff));
  // The log's gutter is the background darkened.
  const auto gutter = probe(at("MultilineTextEdit", 0), 36, 4);
  // The gutter spans 1 to 41 px from the left edge and its numbers end at 32, so x = 36 meets no
  // digit; y = 4 lies above the first row, which starts at 8.
  EXPECT_TRUE(near(gutter, 0xf6, 0xf6, 0xf6, 10)) << gutter[0] << "," << gutter[1] << "," << gutter[2];
}

}  // namespace
}  // namespace qelt2::widgets::text_edit
