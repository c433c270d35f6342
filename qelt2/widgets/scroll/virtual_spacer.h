#pragma once

// Stands in for the rows of a virtualised list that are not built: empty, of a given height.

#include <memory>
#include <string_view>

#include "qelt2/widget/element_base.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::scroll {

class VirtualSpacer : public widget::Widget {
 public:
  explicit VirtualSpacer(float height) : height_(height) {}
  std::unique_ptr<widget::Element> build() const override;
  float height() const { return height_; }

 private:
  float height_;
};

class VirtualSpacerElement : public TypedElement<VirtualSpacer, widget::ElementBase> {
 public:
  static constexpr std::string_view TYPE_NAME = "VirtualSpacer";

  explicit VirtualSpacerElement(float height) : TypedElement(widget::DIRTY_LAYOUT), height_(height) {}

  void update_from(const VirtualSpacer& next) override;
  Size measure(const Constraints& constraints) override;
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  float height_;
};

}  // namespace qelt2::widgets::scroll
