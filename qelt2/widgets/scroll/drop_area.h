#pragma once

// The target of in-window drag and drop: filters drags by type, reports a matching drag
// entering and leaving, and hands over what is dropped. Without a child it draws its own drop
// zone, which lists the dropped payloads when no drop callback takes them.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widget/drag_data.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::scroll {

// What a drop hands to `on_drop`: the drag's data and where it landed, in the window and
// relative to the drop area's top-left corner.
struct DropEvent {
  std::string drag_type;
  std::string payload;
  std::optional<std::string> label;
  std::uint64_t source_id = 0;
  Point position;
  Point local_position;
  bool operator==(const DropEvent&) const = default;
};

class DropArea : public widget::Widget, public widget::WithClasses<DropArea>, public BuilderFields<DropArea> {
 public:
  DropArea() = default;
  template <ChildWidget<DropArea> W>
  explicit DropArea(W child) : child_(share_widget(std::move(child))) {}

  // Empty accepts every drag type.
  DropArea&& with_accepted_types(std::vector<std::string> v) && { return set(accepted_types_, std::move(v)); }
  DropArea&& with_hint(std::string v) && { return set(hint_, std::move(v)); }
  DropArea&& with_on_drop_data(Callback<const widget::DragData&> v) && { return set(on_drop_data_, std::move(v)); }
  DropArea&& with_on_drop(Callback<const DropEvent&> v) && { return set(on_drop_, std::move(v)); }
  DropArea&& with_on_drag_enter(Callback<> v) && { return set(on_drag_enter_, std::move(v)); }
  DropArea&& with_on_drag_leave(Callback<> v) && { return set(on_drag_leave_, std::move(v)); }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<std::string> accepted_types_;
  std::string hint_;
  containers::SingleChild child_;
  Callback<const widget::DragData&> on_drop_data_;
  Callback<const DropEvent&> on_drop_;
  Callback<> on_drag_enter_;
  Callback<> on_drag_leave_;
};

class DropAreaElement : public TypedElement<DropArea> {
 public:
  static constexpr std::string_view TYPE_NAME = "DropArea";
  // The zone keeps the latest payloads only, so endless drops cannot grow it without end.
  static constexpr std::size_t MAX_DROPPED = 100;

  explicit DropAreaElement(const DropArea& widget);

  void update_from(const DropArea& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool drag_over() const { return drag_over_; }
  const std::deque<std::string>& dropped() const { return dropped_; }

 private:
  bool accepts(const widget::DragData& data) const;
  bool on_move(Point p, const widget::DragData& data, widget::EventCtx& ctx);
  bool on_drop(Point p, const widget::DragData& data, widget::EventCtx& ctx);
  void set_over(bool over, widget::EventCtx& ctx);

  std::vector<std::string> accepted_types_;
  std::string hint_;
  std::deque<std::string> dropped_;
  Callback<const widget::DragData&> on_drop_data_;
  Callback<const DropEvent&> on_drop_;
  Callback<> on_drag_enter_;
  Callback<> on_drag_leave_;
  bool drag_over_ = false;
  bool has_child_;
};

}  // namespace qelt2::widgets::scroll
