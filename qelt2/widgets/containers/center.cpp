#include "qelt2/widgets/containers/center.h"

namespace qelt2::widgets::containers {

std::unique_ptr<widget::Element> Center::build() const { return std::make_unique<CenterElement>(); }

void CenterElement::update(const widget::Widget& widget, widget::UpdateCtx&) {
  if (dynamic_cast<const Center*>(&widget.as_any())) mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_STYLE);
}

}  // namespace qelt2::widgets::containers
