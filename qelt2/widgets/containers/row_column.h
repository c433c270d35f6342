#pragma once

// The linear containers: a Row places its children left to right, a Column top to bottom, with
// a gap and main- and cross-axis alignments applied by the layout pass.

#include <memory>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/size_request.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

using widget::tree::layout::CrossAlign;
using widget::tree::layout::MainAlign;

// A requested length: pixels, a percentage of the available size, or auto.
using LengthSpec = SizeSpec;

// A styled "width" or "height" as a length: px as written, a percentage as one; else `fallback`.
LengthSpec length_spec_of(const std::optional<zss::StyleSize>& size, LengthSpec fallback);

enum class Axis : std::uint8_t { Horizontal, Vertical };

// The fields both containers share, which their one element reads.
struct LinearFields {
  LengthSpec width_ = {};
  LengthSpec height_ = {};
  float gap_ = 0;
  bool clip_ = false;
  bool expand_ = false;
  CrossAlign cross_align_ = CrossAlign::Start;
  MainAlign main_align_ = MainAlign::Start;
};

// The builder both containers share; `Self` is Row or Column.
template <class Self>
class Linear : public WithChildren<Self>, public widget::WithClasses<Self>, public LinearFields {
 public:
  using WithChildren<Self>::WithChildren;

  Self&& with_width(LengthSpec v) && { return this->set(width_, v); }
  Self&& with_height(LengthSpec v) && { return this->set(height_, v); }
  Self&& with_gap(float v) && { return this->set(gap_, v); }
  Self&& with_clip(bool v) && { return this->set(clip_, v); }
  Self&& with_cross_align(CrossAlign v) && { return this->set(cross_align_, v); }
  Self&& with_main_align(MainAlign v) && { return this->set(main_align_, v); }

  const std::vector<std::string>& classes() const override { return this->class_list_; }
};

class Row : public Linear<Row> {
 public:
  using Linear::Linear;
  std::unique_ptr<widget::Element> build() const override;
};

class Column : public Linear<Column> {
 public:
  using Linear::Linear;
  // Takes the whole finite available width.
  Column&& with_expand(bool v) && { return set(expand_, v); }
  std::unique_ptr<widget::Element> build() const override;
};

// The element of both: the axis decides the hint and the leaf size of an unconstrained box.
class LinearElement : public TypedElement<LinearFields> {
 public:
  template <class Self>
  LinearElement(const Linear<Self>& widget, Axis axis)
      : axis_(axis),
        base_width_(widget.width_),
        base_height_(widget.height_),
        gap_(widget.gap_),
        clip_(widget.clip_),
        expand_(widget.expand_),
        cross_align_(widget.cross_align_),
        main_align_(widget.main_align_) {
    set_classes(widget.classes());
  }

  void update_from(const LinearFields& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  bool clips_children() const override { return clip_; }
  bool is_hit_transparent() const override { return true; }
  void apply_effects(const zss::ComputedStyle&, const widget::StateStyles&) override {}
  static constexpr std::string_view ROW_TYPE_NAME = "Row";
  static constexpr std::string_view COLUMN_TYPE_NAME = "Column";
  std::string_view type_name() const override { return axis_ == Axis::Horizontal ? ROW_TYPE_NAME : COLUMN_TYPE_NAME; }

 private:
  void read_style(const zss::ComputedStyle& style) override;
  // The style's size where it has one, else the widget's.
  LengthSpec width_spec() const;
  LengthSpec height_spec() const;

  Axis axis_;
  LengthSpec base_width_;
  LengthSpec base_height_;
  float gap_;
  bool clip_;
  bool expand_;
  CrossAlign cross_align_;
  MainAlign main_align_;
};

}  // namespace qelt2::widgets::containers
