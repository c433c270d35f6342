/*
 * Lets the traffic card grow to its full height when the room allows, and otherwise leaves the
 * style's limits alone. The widget carries the least height needed below it, and its element keeps
 * a copy that updates refresh. During layout the element measures its first child through the tree
 * it received in attach.
 */
#include "orvel_nuv/pages/dashboard/traffic_card_box.h"

#include <cmath>
#include <limits>

#include "qelt2/widget/tree/widget_tree.h"

namespace orvel_nuv::pages::dashboard {

std::unique_ptr<qelt2::widget::Element> TrafficCardBox::build() const {
  return std::make_unique<TrafficCardBoxElement>(*this);
}

TrafficCardBoxElement::TrafficCardBoxElement(const TrafficCardBox& box)
    : DecoratedBoxElement(box), least_below_(box.least_below()) {}

void TrafficCardBoxElement::update_from(const qelt2::widgets::containers::DecoratedBox& next) {
  DecoratedBoxElement::update_from(next);
  const auto* box = dynamic_cast<const TrafficCardBox*>(&next);
  if (!box || box->least_below() == least_below_) return;
  least_below_ = box->least_below();
  // The reserve feeds size_limits, so a changed value needs a new layout.
  mark_dirty(qelt2::widget::DIRTY_LAYOUT);
}

void TrafficCardBoxElement::attach(qelt2::widget::tree::WidgetTree& tree) { tree_ = &tree; }

qelt2::widget::tree::layout::SizeLimits TrafficCardBoxElement::size_limits(float available_width,
                                                                          float available_height) const {
  qelt2::widget::tree::layout::SizeLimits limits = DecoratedBoxElement::size_limits(available_width, available_height);
  // Without a style cap there is nothing to lift, and in unbounded height the fit test below would
  // pass for a card of any finite height.
  if (!limits.max_height || !tree_ || !std::isfinite(available_height)) return limits;
  const qelt2::widget::tree::Node* node = tree_->node(id());
  if (!node || node->children.empty()) return limits;
  const std::optional<std::uint32_t> card = tree_->nodes().slot_of(node->children.front());
  if (!card) return limits;
  // The card as high as all its rows: where the room holds it, that is its height.
  const float rows_height =
      tree_->measure(*card, {available_width, available_height, 0, available_width, 0,
                             std::numeric_limits<float>::infinity()})
          .height;
  // With 300 of rows and 200 reserved, 500 available lifts the cap to 300, while 499 keeps the
  // style's.
  if (rows_height + least_below_ <= available_height) limits.max_height = rows_height;
  return limits;
}

}  // namespace orvel_nuv::pages::dashboard
