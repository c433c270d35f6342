#pragma once

// A menu of entries and separators that floats over the whole window while its `open` signal
// holds true: at a point, or hanging from an anchor rectangle, kept inside the window and
// flipped above the anchor when it would run off the bottom. Choosing an entry reports its id
// and closes the menu; so do a press outside it and Escape.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/geometry.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/popup/popup_style.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::popup {

struct MenuItem {
  std::string id;
  std::string label;
  std::optional<std::string> icon;
  std::optional<std::string> shortcut;
  bool disabled = false;
  bool separator = false;
  bool operator==(const MenuItem&) const = default;

  // An enabled entry that is not a divider: what can be hovered, chosen and reached by keys.
  bool selectable() const { return !disabled && !separator; }
};

enum class MenuPlacement : std::uint8_t { AtPoint = 0, BelowAnchor = 1, BelowAnchorRight = 2 };

class PopupMenu : public widget::Widget, public BuilderFields<PopupMenu>, public widget::WithClasses<PopupMenu> {
 public:
  PopupMenu() = default;

  PopupMenu&& with_items(std::vector<MenuItem> entries) && { return set(entries_, std::move(entries)); }
  PopupMenu&& with_position(signal::Signal<Point> signal) && { return set(position, std::move(signal)); }
  PopupMenu&& with_anchor(signal::Signal<Rect> signal) && { return set(anchor, std::move(signal)); }
  PopupMenu&& with_open(signal::Signal<bool> signal) && { return set(open, std::move(signal)); }
  PopupMenu&& with_on_select(Callback<std::string> callback) && { return set(on_select, std::move(callback)); }
  PopupMenu&& with_width(float pixels) && { return set(width, pixels); }
  PopupMenu&& with_placement(MenuPlacement where) && { return set(placement, where); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }
  const std::vector<MenuItem>& entries() const { return entries_; }

  signal::Signal<Point> position{Point{}};
  signal::Signal<Rect> anchor{Rect{}};
  signal::Signal<bool> open{false};
  Callback<std::string> on_select;
  float width = 180;
  MenuPlacement placement = MenuPlacement::AtPoint;

 private:
  std::vector<MenuItem> entries_;
};

class PopupMenuElement : public TypedElement<PopupMenu> {
 public:
  static constexpr std::string_view TYPE_NAME = "PopupMenu";

  explicit PopupMenuElement(const PopupMenu& widget)
      : TypedElement(widget::DIRTY_PAINT), anchor_(widget.anchor), open_(widget.open), position_(widget.position) {
    take(widget);
  }

  void update_from(const PopupMenu& next) override;
  Size measure(const Constraints& constraints) override;
  void set_content_size(float width, float height) override;
  // The menu's overlay covers the window: it needs the window's size at its first layout.
  bool wants_viewport_size() const override { return true; }
  void set_viewport_size(float width, float height) override;
  bool hit_test(float x, float y) const override;
  std::optional<widget::tree::OverlayPlacement> overlay_placement() const override;
  bool polled_by_layout() const override { return true; }
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  // The menu in window coordinates, as painting and the pointer see it now.
  Rect menu_rect() const;
  std::optional<std::size_t> hovered() const { return hovered_; }

 private:
  void take(const PopupMenu& widget);
  void read_style(const zss::ComputedStyle& style) override;
  bool is_open() const { return open_.get_untracked(); }
  // Every entry's rectangle; an entry that cannot be chosen has an empty one.
  std::vector<Rect> entry_rects() const;
  std::optional<std::size_t> entry_at(Point point) const;
  std::optional<std::size_t> next_selectable(std::optional<std::size_t> from, bool down) const;
  void choose(std::size_t index, widget::EventCtx& ctx);
  void close(widget::EventCtx& ctx);
  bool set_hovered(std::optional<std::size_t> entry);
  void act(const widget::InputEvent& event, widget::EventCtx& ctx);

  signal::Signal<Rect> anchor_;
  signal::Signal<bool> open_;
  signal::Signal<Point> position_;
  std::vector<MenuItem> menu_items_;
  Callback<std::string> on_select_;
  float width_ = 0;
  MenuPlacement placement_{};
  PopupStyle palette_;
  Size viewport_{};
  std::optional<std::size_t> hovered_;
  PartPress entries_{ActivateOn::Press};
};

}  // namespace qelt2::widgets::popup
