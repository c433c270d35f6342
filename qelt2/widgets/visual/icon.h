#pragma once

// One icon glyph of the icon font, drawn as text centred in its box.

#include <memory>
#include <string>
#include <string_view>

#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::visual {

// Glyphs of the icon font used across the widgets.
namespace icons {
inline constexpr std::string_view EXPAND_MORE = "\ue5cf";
inline constexpr std::string_view EXPAND_LESS = "\ue5ce";
inline constexpr std::string_view CHECK = "\ue5ca";
inline constexpr std::string_view CLOSE = "\ue5cd";
inline constexpr std::string_view SEARCH = "\ue8b6";
inline constexpr std::string_view FONT_FAMILY = "Material Icons";
}  // namespace icons

class Icon : public widget::Widget {
 public:
  explicit Icon(std::string glyph) : glyph(std::move(glyph)) {}
  std::unique_ptr<widget::Element> build() const override;
  std::string glyph;
};

class IconElement : public TypedElement<Icon> {
 public:
  static constexpr std::string_view TYPE_NAME = "Icon";

  explicit IconElement(std::string glyph) : glyph_(std::move(glyph)) {}

  void update_from(const Icon& next) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  float side() const { return fields().icon_size.value_or(24); }

  std::string glyph_;
};

}  // namespace qelt2::widgets::visual
