#pragma once

// A one-line text that is drawn only whole: where its room would cut it, nothing is drawn
// (a bar's label on a bar too short for it, the bar's tooltip keeping the text).

#include <memory>
#include <string>

#include "qelt2/widgets/basic/text.h"

namespace qelt2::widgets::basic {

class WholeText : public Text {
 public:
  explicit WholeText(std::string text) : Text(std::move(text)) { max_lines = 1; }

  std::unique_ptr<widget::Element> build() const override;
};

class WholeTextElement : public TextElement {
 public:
  using TextElement::TextElement;

  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
};

}  // namespace qelt2::widgets::basic
