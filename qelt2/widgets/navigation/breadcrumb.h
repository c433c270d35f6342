#pragma once

// A path as a row of crumbs between separators; the last crumb is the current place, and a
// press on any other crumb, or Enter and Space on the one the arrows picked, reports its index.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/navigation/item_row.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::navigation {

struct Crumb {
  std::string label;
  std::optional<std::string> icon;
  bool operator==(const Crumb&) const = default;
};

class Breadcrumb : public widget::Widget, public widget::WithClasses<Breadcrumb>, public BuilderFields<Breadcrumb> {
 public:
  explicit Breadcrumb(std::vector<Crumb> items) : items(std::move(items)) {}

  Breadcrumb&& with_separator(std::string text) && { return set(separator, std::move(text)); }
  Breadcrumb&& with_separator_icon(std::string glyph) && { return set(separator_icon, std::optional(std::move(glyph))); }
  Breadcrumb&& with_on_click(Callback<std::size_t> callback) && { return set(on_click, std::move(callback)); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<Crumb> items;
  std::string separator = ">";
  std::optional<std::string> separator_icon;
  Callback<std::size_t> on_click;
};

class BreadcrumbElement : public TypedElement<Breadcrumb> {
 public:
  static constexpr std::string_view TYPE_NAME = "Breadcrumb";

  explicit BreadcrumbElement(const Breadcrumb& widget) { take(widget); }

  void update_from(const Breadcrumb& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  // Per crumb, relative to the element's origin.
  const std::vector<Rect>& item_rects() const { return item_rects_; }
  std::optional<std::size_t> hovered_index() const { return row_.hovered(); }
  // The item Enter and Space act on while focused.
  std::optional<std::size_t> focused_index() const { return row_.focused_item(actions()); }

 private:
  void take(const Breadcrumb& widget);
  ItemActions actions() const;
  float font_size() const;
  float icon_size() const;
  float row_height() const;
  float text_width(std::string_view text, bool bold) const;
  float separator_width() const;
  float crumb_width(const Crumb& crumb) const;
  void paint_crumb(render::display_list::DisplayList& list, std::size_t i, const Rect& rect) const;

  std::vector<Crumb> items_;
  std::string separator_;
  std::optional<std::string> separator_icon_;
  Callback<std::size_t> on_click_;
  ItemRow row_;
  std::vector<Rect> item_rects_;
  // Whether the last crumb was narrowed to the room the trail has.
  bool last_cut_ = false;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
};

}  // namespace qelt2::widgets::navigation
