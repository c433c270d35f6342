#pragma once

// The traffic card's place on the dashboard: as high as its rows where the room under the
// summary cards holds them and the least the row below needs; where it cannot, its style's
// "max-height" caps it and the rows past the cap scroll.

#include <memory>

#include "qelt2/widgets/containers/decorated_box.h"

namespace qelt2::widget::tree {
class WidgetTree;
}

namespace orvel_nuv::pages::dashboard {

class TrafficCardBox : public qelt2::widgets::containers::DecoratedBox {
 public:
  template <class W>
  TrafficCardBox(W card, float least_below) : DecoratedBox(std::move(card)), least_below_(least_below) {}
  std::unique_ptr<qelt2::widget::Element> build() const override;
  float least_below() const { return least_below_; }

 private:
  float least_below_;
};

class TrafficCardBoxElement : public qelt2::widgets::containers::DecoratedBoxElement {
 public:
  explicit TrafficCardBoxElement(const TrafficCardBox& box);

  void attach(qelt2::widget::tree::WidgetTree& tree) override;
  // The style's limits; where the room given holds all the card's rows and the least below, their
  // height is its largest.
  qelt2::widget::tree::layout::SizeLimits size_limits(float available_width, float available_height) const override;

 private:
  void update_from(const qelt2::widgets::containers::DecoratedBox& next) override;

  float least_below_;
  qelt2::widget::tree::WidgetTree* tree_ = nullptr;
};

}  // namespace orvel_nuv::pages::dashboard
