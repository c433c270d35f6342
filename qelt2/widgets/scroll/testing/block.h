/*
 * Pairs a plain value widget with an element that keeps its own copy of it: `build` hands the
 * first copy over, `update` replaces it, and `measure` and `paint` read nothing else of the
 * widget.
 */
#pragma once

// Test support: a leaf of a fixed size in one colour, the content the scroll tests move around.

#include <cmath>
#include <memory>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/element_base.h"
#include "qelt2/widget/widget.h"

namespace qelt2::widgets::scroll::testing {

class Block : public widget::Widget {
 public:
  Block(float width, float height, Color color = {0, 0, 0, 0}) : width(width), height(height), color(color) {}
  std::unique_ptr<widget::Element> build() const override;

  float width;
  float height;
  Color color;
};

class BlockElement : public widget::ElementBase {
 public:
  explicit BlockElement(const Block& block) : block_(block) {}
  void update(const widget::Widget& widget, widget::UpdateCtx&) override {
    const auto* block = dynamic_cast<const Block*>(&widget.as_any());
    if (!block) return;
    // Compared before the copy is overwritten, as the old size is gone afterwards; a change of
    // colour alone asks for no layout.
    const bool resized = block->width != block_.width || block->height != block_.height;
    block_ = *block;
    if (resized) mark_dirty(widget::DIRTY_LAYOUT);
  }
  Size measure(const Constraints& c) override {
    // The maximum is applied last, so it wins over a larger minimum: width 30 under 50..40 gives
    // 40.
    return store_size({std::fmin(std::fmax(block_.width, c.min_width), c.max_width),
                       std::fmin(std::fmax(block_.height, c.min_height), c.max_height)});
  }
  void paint(render::display_list::DisplayList& list, const Rect&) override {
    // The default colour has alpha 0, so a block given none takes up space but draws nothing.
    if (block_.color.a > 0) list.push_rounded_rect(bounds(), block_.color, {});
  }
  std::string_view type_name() const override { return "Block"; }

 private:
  Block block_;
};

inline std::unique_ptr<widget::Element> Block::build() const { return std::make_unique<BlockElement>(*this); }

}  // namespace qelt2::widgets::scroll::testing
