#pragma once

// One row of a list in row-builder mode. The row holds the widget its builder made and
// rebuilds its subtree only when it is handed a different one, so that a hover change
// reconciles the two rows that changed instead of every row of the list.

#include <memory>
#include <string_view>
#include <vector>

#include "qelt2/widget/element_base.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::list {

class ListRow : public widget::Widget {
 public:
  explicit ListRow(WidgetPtr row) : row_(std::move(row)) {}
  std::unique_ptr<widget::Element> build() const override;
  const WidgetPtr& row() const { return row_; }

 private:
  WidgetPtr row_;
};

class ListRowElement : public TypedElement<ListRow, widget::ElementBase> {
 public:
  static constexpr std::string_view TYPE_NAME = "ListRow";

  explicit ListRowElement(WidgetPtr row) : row_(std::move(row)) {}

  void update_from(const ListRow& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  std::string_view type_name() const override { return TYPE_NAME; }
  bool is_rebuild_root() const override { return true; }
  bool needs_rebuild() const override { return changed_; }
  std::vector<std::unique_ptr<widget::Widget>> rebuild_children() override;
  void refresh() override { changed_ = false; }

 private:
  WidgetPtr row_;
  bool changed_ = true;
};

}  // namespace qelt2::widgets::list
