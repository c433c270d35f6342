/*
 * Makes each built row a rebuild root of its own in the widget tree. ListRow::build creates a
 * ListRowElement, update_from notes when a different row widget arrives, and rebuild_children
 * hands that widget to the tree through a SharedRow, which forwards its calls to it.
 */
#include "qelt2/widgets/list/list_row.h"

#include <cmath>

namespace qelt2::widgets::list {
namespace {

// A shared row widget handed to the tree as an owned one: the tree sees the row's own type.
class SharedRow : public widget::Widget {
 public:
  // The forwarding methods use row_ without a test, so it must not be null; rebuild_children wraps
  // only a row that is set.
  explicit SharedRow(WidgetPtr row) : row_(std::move(row)) {}
  std::type_index type_id() const override { return row_->type_id(); }
  std::unique_ptr<widget::Element> build() const override { return row_->build(); }
  bool same_type(const widget::Widget& other) const override { return row_->same_type(other); }
  const widget::Widget& as_any() const override { return row_->as_any(); }
  void mount_children(widget::tree::WidgetTree& tree, NodeId parent) const override {
    row_->mount_children(tree, parent);
  }
  std::vector<const widget::Widget*> children() const override { return row_->children(); }
  const std::vector<std::string>& classes() const override { return row_->classes(); }
  const widget::InlineStyle& inline_style() const override { return row_->inline_style(); }

 private:
  WidgetPtr row_;
};

}  // namespace

std::unique_ptr<widget::Element> ListRow::build() const { return std::make_unique<ListRowElement>(row_); }

void ListRowElement::update_from(const ListRow& row) {
  // Returning here leaves changed_ as it is, so a row given the same widget asks for no new
  // rebuild.
  if (row.row() == row_) return;
  row_ = row.row();
  changed_ = true;
}

widget::Element::Size ListRowElement::measure(const Constraints& c) {
  // An unbounded length counts as 0, which keeps infinity out of the stored size.
  const auto bounded = [](float v) { return std::isfinite(v) ? v : 0; };
  return store_size({bounded(c.max_width), bounded(c.max_height)});
}

widget::tree::layout::LayoutHint ListRowElement::layout_hint() const {
  return widget::tree::layout::hint::Padding{0, 0, 0, 0};
}

std::vector<std::unique_ptr<widget::Widget>> ListRowElement::rebuild_children() {
  std::vector<std::unique_ptr<widget::Widget>> out;
  if (row_) out.push_back(std::make_unique<SharedRow>(row_));
  return out;
}

}  // namespace qelt2::widgets::list
