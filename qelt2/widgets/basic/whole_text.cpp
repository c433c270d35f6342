/*
 * Paints the label only if cutting it to the room inside its padding gives the same string as an
 * unlimited width does.
 */
#include "qelt2/widgets/basic/whole_text.h"

#include <cmath>

namespace qelt2::widgets::basic {

std::unique_ptr<widget::Element> WholeText::build() const { return std::make_unique<WholeTextElement>(*this); }

void WholeTextElement::paint(render::display_list::DisplayList& list, const Rect& clip) {
  const float room = bounds().width - padding()[0] - padding()[1];
  if (shown_text(room) != shown_text(INFINITY)) return;
  TextElement::paint(list, clip);
}

}  // namespace qelt2::widgets::basic
