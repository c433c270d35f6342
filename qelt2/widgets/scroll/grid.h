#pragma once

// Children in equal columns, in rows or as masonry; the layout pass hands the grid where its
// cells went, so that large grids find the cell under the pointer and the cells in view by
// binary search.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "qelt2/widget/tree/layout/grid_layout.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::scroll {

class Grid : public widget::Widget, public BuilderFields<Grid> {
 public:
  Grid() = default;
  explicit Grid(std::uint64_t columns) : columns_(columns) {}

  Grid&& with_columns(std::uint64_t v) && { return set(columns_, v); }
  Grid&& with_row_gap(float v) && { return set(row_gap_, v); }
  Grid&& with_col_gap(float v) && { return set(col_gap_, v); }
  Grid&& with_gap(float v) && {
    row_gap_ = v;
    return set(col_gap_, v);
  }
  // Fewer columns where they would be narrower than this.
  Grid&& with_least_column_width(float v) && { return set(least_column_width_, v); }
  Grid&& with_clip(bool v) && { return set(clip_, v); }
  Grid&& with_masonry(bool v) && { return set(masonry_, v); }
  template <ChildWidget<Grid> W>
  Grid&& child(W widget) && {
    children_.push_back(share_widget(std::move(widget)));
    return std::move(*this);
  }
  // For cells made in a loop.
  void add(WidgetPtr cell) { children_.push_back(std::move(cell)); }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override;
  std::vector<const widget::Widget*> children() const override { return widget_pointers(children_); }

  std::vector<WidgetPtr> children_;
  std::uint64_t columns_ = 1;
  float row_gap_ = 0;
  float col_gap_ = 0;
  float least_column_width_ = 0;
  bool clip_ = false;
  bool masonry_ = false;
};

class GridElement : public TypedElement<Grid>, public widget::tree::layout::GridLayoutTarget {
 public:
  static constexpr std::string_view TYPE_NAME = "Grid";

  explicit GridElement(const Grid& widget);

  void update_from(const Grid& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  std::string_view type_name() const override { return TYPE_NAME; }
  bool clips_children() const override { return clip_; }
  bool is_hit_transparent() const override { return true; }
  widget::ChildHit child_at(float x, float y) const override;
  bool paint_child_filter(const Rect& cull, std::vector<std::size_t>& painted) const override;
  Element* as_any_mut() override { return this; }
  void set_grid_layout(std::optional<widget::tree::layout::GridLayout> layout) override;
  float least_column_width() const override { return least_column_width_; }

  const std::optional<widget::tree::layout::GridLayout>& grid_layout() const { return layout_; }

 private:
  std::optional<widget::tree::layout::GridLayout> layout_;
  std::uint64_t columns_;
  float row_gap_;
  float col_gap_;
  float least_column_width_;
  bool clip_;
  bool masonry_;
};

}  // namespace qelt2::widgets::scroll
