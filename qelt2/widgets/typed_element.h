#pragma once

// The element of one widget type. The tree hands an element every newer value of its widget;
// this base checks the type once and passes the value on as that type to `update_from`, so an
// element's update is a diff of two values of the same widget. A value of another type is not
// this element's and changes nothing.

#include "qelt2/widget/update_ctx.h"
#include "qelt2/widget/widget.h"
#include "qelt2/widgets/styled_element.h"

namespace qelt2::widgets {

template <class W, class Base = StyledElementBase>
class TypedElement : public Base {
 public:
  using Base::Base;

  void update(const widget::Widget& widget, widget::UpdateCtx& /*ctx*/) final {
    if (const auto* next = dynamic_cast<const W*>(&widget.as_any())) update_from(*next);
  }

 protected:
  virtual void update_from(const W& next) = 0;
};

}  // namespace qelt2::widgets
