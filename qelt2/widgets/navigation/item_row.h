#pragma once

// The hit testing, hover and keyboard focus of a row of items whose rectangles are kept
// relative to the element's origin, shared by painting and input.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qelt2/core/geometry.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/accessibility.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/press.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::widgets::navigation {

// The item under the point: inside the bounds and inside the item's rectangle moved by them.
std::optional<std::size_t> item_at(const Rect& bounds, const std::vector<Rect>& items, Point point);

// The item under the pointer, if any.
class ItemHover {
 public:
  std::optional<std::size_t> index() const { return index_; }
  // True when the hovered item changed.
  bool move_to(std::optional<std::size_t> item) {
    if (item == index_) return false;
    index_ = item;
    return true;
  }

 private:
  std::optional<std::size_t> index_;
};

// What a row's items are to input: how many, which a click acts on, and the press itself
// (acting on a clickable item; true when the press is taken).
struct ItemActions {
  std::size_t count = 0;
  std::function<bool(std::size_t)> clickable;
  std::function<bool(std::size_t)> press;
  std::function<std::string(std::size_t)> label;
};

// A row of items that Tab reaches while one of them is clickable. While focused one clickable
// item is the focused one: Left, Right, Home and End move it, Enter and Space press it as a
// click would, and the focus outline rings it.
class ItemRow {
 public:
  std::optional<std::size_t> hovered() const { return hover_.index(); }
  bool focused() const { return press_.focused(); }
  // The focused item, or the first clickable one when that is no longer clickable.
  std::optional<std::size_t> focused_item(const ItemActions& actions) const;

  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx, const Rect& bounds,
                    const std::vector<Rect>& items, const ItemActions& actions);
  void paint_focus(render::display_list::DisplayList& list, const Rect& bounds, const std::vector<Rect>& items,
                   const zss::StyleFields& fields, const ItemActions& actions) const;
  // A list named by its items' labels, whose value is the focused item's label.
  widget::A11yInfo accessibility(const ItemActions& actions) const;

 private:
  bool move_focus(const widget::InputEvent& event, widget::EventCtx& ctx, const ItemActions& actions);
  // Moves update the hover; a left press on an item goes to the actions' press, which takes it
  // (the event is handled) or declines it. A change asks for a redraw.
  bool handle_pointer(const widget::InputEvent& event, widget::EventCtx& ctx, const Rect& bounds,
                      const std::vector<Rect>& items, const ItemActions& actions);

  ItemHover hover_;
  PartPress pointer_{ActivateOn::Press};
  widgets::PressBehavior press_;
  std::size_t focused_item_ = 0;
};

}  // namespace qelt2::widgets::navigation
