#pragma once

// The bar across the top of the window: an optional leading widget, the title, a flexible
// spacer and the actions, in one row, over its own background, an optional bottom line and an
// elevation shadow below it. Its children handle the input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/size_request.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::overlay {

class TopAppBar : public widget::Widget, public widget::WithClasses<TopAppBar>, public BuilderFields<TopAppBar> {
 public:
  explicit TopAppBar(std::string title = {});

  template <class W>
  TopAppBar&& with_leading(W widget) && {
    leading_ = share_widget(std::move(widget));
    return std::move(*this);
  }
  template <class W>
  TopAppBar&& action(W widget) && {
    actions_.push_back(share_widget(std::move(widget)));
    return std::move(*this);
  }
  TopAppBar&& with_height(SizeSpec spec) && { return set(height, spec); }
  TopAppBar&& with_gap(float pixels) && { return set(gap, pixels); }
  TopAppBar&& style(std::string name, zss::StyleValue value) && {
    inline_style_.emplace_back(std::move(name), std::move(value));
    return std::move(*this);
  }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override;
  std::vector<const widget::Widget*> children() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }
  const widget::InlineStyle& inline_style() const override { return inline_style_; }

  SizeSpec height = SizeSpec::px(56);
  float gap = 12;

 private:
  WidgetPtr leading_;
  Styled<basic::Text> title_;
  Styled<containers::DecoratedBox> spacer_;
  std::vector<WidgetPtr> actions_;
  widget::InlineStyle inline_style_;
};

class TopAppBarElement : public TypedElement<TopAppBar> {
 public:
  static constexpr std::string_view TYPE_NAME = "TopAppBar";

  explicit TopAppBarElement(const TopAppBar& widget) : height_(widget.height), gap_(widget.gap) {}

  void update_from(const TopAppBar& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void set_inline_style(widget::InlineStyle declarations) override { inline_style_ = std::move(declarations); }
  widget::InlineStyle inline_style() const override { return inline_style_; }
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  void read_style(const zss::ComputedStyle& style) override;
  // A styled height wins over the widget's, on the first build and after every update alike.
  SizeSpec height() const { return fields().height ? SizeSpec::from_style(*fields().height) : height_; }

  SizeSpec height_;
  float gap_;
  // Kept once a style gave it, so a later style without one leaves the bar as it was.
  std::optional<Color> background_;
  float elevation_ = 4;
  Color shadow_color_{0, 0, 0, 0.2f};
  widget::InlineStyle inline_style_;
};

}  // namespace qelt2::widgets::overlay
