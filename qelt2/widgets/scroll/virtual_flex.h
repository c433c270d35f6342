#pragma once

// A virtualised list or grid of `count` items of about equal height: only the rows near the
// visible window are built (by the item builder), spacers stand in for the others, and the
// list scrolls vertically with the wheel, a thumb, touch and the keyboard.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/scroll/scrollbar.h"
#include "qelt2/widgets/scroll/touch_drag.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::scroll {

// Makes the widget of one item; shared, so a value with the same builder rebuilds nothing.
using ItemBuilder = std::shared_ptr<const std::function<WidgetPtr(std::uint64_t)>>;

template <class F>
ItemBuilder item_builder(F make) {
  return std::make_shared<const std::function<WidgetPtr(std::uint64_t)>>(std::move(make));
}

class VirtualFlex : public widget::Widget, public BuilderFields<VirtualFlex> {
 public:
  VirtualFlex(std::uint64_t count, float item_height, ItemBuilder builder)
      : builder_(std::move(builder)), count_(count), item_height_(item_height) {}

  // Derives the column count from the width.
  VirtualFlex&& with_item_width(std::optional<float> v) && { return set(item_width_, v); }
  VirtualFlex&& with_columns(std::uint64_t v) && { return set(columns_, v); }
  VirtualFlex&& with_gap(float v) && { return set(gap_, v); }
  VirtualFlex&& with_scrollbar(ScrollbarVisibility v) && { return set(scrollbar_, v); }

  std::unique_ptr<widget::Element> build() const override;

  std::optional<float> item_width_;
  ItemBuilder builder_;
  std::uint64_t columns_ = 1;
  std::uint64_t count_;
  float gap_ = 0;
  float item_height_;
  ScrollbarVisibility scrollbar_ = ScrollbarVisibility::Auto;
};

class VirtualFlexElement : public TypedElement<VirtualFlex> {
 public:
  static constexpr std::string_view TYPE_NAME = "VirtualFlex";

  // The built rows [first, end) and the column count they were built for.
  struct Window {
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    std::uint64_t columns = 1;
    bool operator==(const Window&) const = default;
  };

  explicit VirtualFlexElement(const VirtualFlex& widget);

  void update_from(const VirtualFlex& next) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override;
  // A window left stale by a layout asks for the frame that builds it.
  bool wants_frames() const override { return needs_rebuild(); }
  widget::tree::layout::LayoutHint layout_hint() const override;
  std::string_view type_name() const override { return TYPE_NAME; }
  void apply_effects(const zss::ComputedStyle&, const widget::StateStyles&) override {}
  void set_content_size(float width, float height) override;
  void set_viewport_size(float width, float height) override;
  Point scroll_offset() const override { return {0, scroll_y_}; }
  bool is_scroll_container() const override { return true; }
  bool scroll_into_view(const Rect& rect) override;
  bool is_rebuild_root() const override { return true; }
  bool skips_events() const override { return bars_.dragging() || bars_.hover_thumb(); }
  bool needs_rebuild() const override;
  std::vector<std::unique_ptr<widget::Widget>> rebuild_children() override;
  void refresh() override;

  // The rows that would be built now.
  Window window() const;
  const Window& built() const { return built_; }
  float item_height() const { return item_height_; }
  float opacity() const { return bars_.opacity(); }

 private:
  void read_style(const zss::ComputedStyle& style) override;
  float view_height() const;
  float stride() const { return item_height_ + gap_; }
  std::uint64_t columns_for(float width) const;
  bool reserves_bar() const;
  std::uint64_t columns_in_use() const;
  float content_height(std::uint64_t columns) const;
  float content_height() const { return content_height(columns_in_use()); }
  float max_y() const { return max_scroll(content_height(), view_height()); }
  BarFrame frame() const;
  void scrolled(widget::EventCtx& ctx);
  bool on_wheel(const widget::InputEvent::MouseWheel& wheel, widget::EventCtx& ctx);
  bool on_key(widget::KeyCode key, widget::EventCtx& ctx);
  bool on_touch(const widget::InputEvent& event, widget::EventCtx& ctx);

  std::optional<float> item_width_;
  ItemBuilder builder_;
  std::uint64_t columns_;
  std::uint64_t count_;
  Window built_;
  std::array<float, 4> padding_{};  // left, top, right, bottom
  TouchDrag touch_;
  float gap_;
  float item_height_;
  float scroll_y_ = 0;
  float velocity_ = 0;
  float scrollbar_width_ = 8;
  float top_spacer_ = 0;
  float bottom_spacer_ = 0;
  float viewport_limit_ = 0;
  Scrollbars bars_;
  bool momentum_ = false;
  bool rebuild_pending_ = true;
  ScrollbarVisibility scrollbar_;
};

}  // namespace qelt2::widgets::scroll
