#pragma once

// The progress of a multi-step flow: a row of steps, each completed, current, upcoming or
// disabled by one current index, drawn in the look its class names ("pill", "radio",
// "numbered", "icon" or "status"; "numbered" when none). Presses on steps that are not
// disabled, or Enter and Space on the one the arrows picked, report the step's index.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/navigation/item_row.h"
#include "qelt2/widgets/part_style.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::navigation {

struct Step {
  std::string label;
  std::optional<std::string> description{};
  std::optional<std::string> icon{};
  std::optional<std::string> status_text{};
  bool operator==(const Step&) const = default;
};

enum class StepperLook : std::uint8_t { Pill, Radio, Numbered, Icon, Status };
enum class StepState : std::uint8_t { Disabled, Completed, Current, Upcoming };

// The first class that names a look, else "numbered".
StepperLook stepper_look(const std::vector<std::string>& classes);

class Stepper : public widget::Widget, public widget::WithClasses<Stepper>, public BuilderFields<Stepper> {
 public:
  Stepper() = default;

  Stepper&& step(std::string label, std::optional<std::string> description = std::nullopt) && {
    steps.push_back({.label = std::move(label), .description = std::move(description)});
    return std::move(*this);
  }
  Stepper&& with_step(Step s) && {
    steps.push_back(std::move(s));
    return std::move(*this);
  }
  Stepper&& with_current(std::uint64_t index) && { return set(current, index); }
  Stepper&& with_disabled_steps(std::vector<std::size_t> indices) && { return set(disabled_steps, std::move(indices)); }
  Stepper&& with_on_click(Callback<std::size_t> callback) && { return set(on_click, std::move(callback)); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<Step> steps;
  std::vector<std::size_t> disabled_steps;
  std::uint64_t current = 0;
  Callback<std::size_t> on_click;
};

class StepperElement : public TypedElement<Stepper> {
 public:
  static constexpr std::string_view TYPE_NAME = "Stepper";

  explicit StepperElement(const Stepper& widget) { take(widget); }

  void update_from(const Stepper& next) override;
  void set_classes(std::vector<std::string> classes) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  StepperLook look() const { return stepper_look(classes()); }
  StepState state_of(std::size_t index) const;
  // Per step, relative to the element's origin.
  const std::vector<Rect>& item_rects() const { return item_rects_; }
  std::optional<std::size_t> hovered_index() const { return row_.hovered(); }
  // The item Enter and Space act on while focused.
  std::optional<std::size_t> focused_index() const { return row_.focused_item(actions()); }

 private:
  void take(const Stepper& widget);
  ItemActions actions() const;
  struct Metrics;
  struct Palette;

  void read_style(const zss::ComputedStyle& style) override;
  Metrics metrics() const;
  Palette palette() const;
  float text_width(std::string_view text, float size, bool bold) const;
  Size measure_pill(const Constraints& c, const Metrics& m);
  Size measure_stacked(const Constraints& c, const Metrics& m);
  void paint_pills(render::display_list::DisplayList& list, const Metrics& m, const Palette& p) const;
  void paint_connectors(render::display_list::DisplayList& list, const Metrics& m, const Palette& p) const;
  void paint_indicator(render::display_list::DisplayList& list, std::size_t i, const Rect& box, const Metrics& m,
                       const Palette& p) const;
  void paint_texts(render::display_list::DisplayList& list, std::size_t i, const Rect& column, const Metrics& m,
                   const Palette& p) const;

  std::vector<Step> steps_;
  std::vector<std::size_t> disabled_steps_;
  std::uint64_t current_ = 0;
  Callback<std::size_t> on_click_;
  ItemRow row_;
  std::vector<Rect> item_rects_;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  // The disc or ring of a step in each state, in the order of `StepState`.
  std::array<PartStyle, 4> step_styles_;
};

}  // namespace qelt2::widgets::navigation
