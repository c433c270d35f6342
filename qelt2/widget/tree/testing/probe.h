/*
 * A test adds probes through ProbeTree and keeps the returned references, setting public fields
 * that the overridden methods then report to the tree. Events and paint calls from its probes go
 * into one log, so their order across elements can be compared. Ownership of a probe passes to the
 * tree, and its reference lasts as long as the tree keeps the element.
 */
#pragma once

// A configurable element for the tree's pass tests: bounds set directly, answers chosen per
// test, and a shared log of what it received and painted.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/element_base.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree::testing {

using Log = std::vector<std::string>;

class Probe : public ElementBase {
 public:
  using Handler = std::function<bool(const InputEvent&, EventCtx&)>;

  Probe(std::string name, std::shared_ptr<Log> log) : name(std::move(name)), log(std::move(log)) {}

  void update(const Widget&, UpdateCtx&) override {}
  // The constraints are ignored, so a probe keeps the size its test gave it.
  Size measure(const Constraints&) override { return {bounds_.width, bounds_.height}; }
  Rect bounds() const override { return bounds_; }
  void set_position(float x, float y) override {
    bounds_.x = x;
    bounds_.y = y;
  }
  std::string_view type_name() const override { return "Probe"; }

  // The event is logged before the handler runs, so a declined one shows up too; without a handler
  // the answer is false.
  bool handle_event(const InputEvent& event, EventCtx& ctx) override {
    if (log) log->push_back(name + " " + debug_text(event));
    return on_event && on_event(event, ctx);
  }
  // The probe's name is also its text, so an entry in the display list can be traced to the probe
  // that painted it.
  void paint(render::display_list::DisplayList& list, const Rect& clip) override {
    if (log) log->push_back("paint " + name);
    painted_clips.push_back(clip);
    list.push_text(name, {bounds_.x, bounds_.y, bounds_.width, bounds_.height}, {}, 12);
  }
  void paint_overlay(render::display_list::DisplayList&, const Rect&) override {
    if (log) log->push_back("overlay " + name);
  }
  // With ticks_left at 2 the probe still counts as animating after one tick but not after two; the
  // returned value is set apart from this.
  bool tick(std::chrono::nanoseconds) override {
    ++ticks;
    if (ticks_left > 0) --ticks_left;
    return tick_result;
  }
  bool is_animating() const override { return ticks_left > 0; }
  bool wants_frames() const override { return frames; }
  bool needs_rebuild() const override { return rebuild; }
  bool is_visible() const override { return visible; }
  bool polled_by_layout() const override { return true; }
  bool is_hit_transparent() const override { return hit_transparent; }
  bool skips_events() const override { return skips; }
  Point scroll_offset() const override { return scroll; }
  bool is_scroll_container() const override { return scroll_container; }
  bool scroll_into_view(const Rect& rect) override {
    scrolled_to = rect;
    return true;
  }
  bool clips_children() const override { return clips; }
  std::array<float, 4> clip_radii() const override { return radii; }
  std::size_t max_visible_children() const override { return child_limit; }
  layout::LayoutHint layout_hint() const override { return hint; }
  std::optional<widget::A11yInfo> accessibility() const override { return info; }
  // Without a filter the answer is false and painted is left untouched.
  bool paint_child_filter(const Rect& cull, std::vector<std::size_t>& painted) const override {
    return filter && filter(cull, painted);
  }

  std::string name;
  std::shared_ptr<Log> log;
  Handler on_event;
  Rect bounds_;
  bool visible = true;
  bool hit_transparent = false;
  bool skips = false;
  bool clips = false;
  bool scroll_container = false;
  bool frames = false;
  bool rebuild = false;
  bool tick_result = false;
  int ticks = 0;
  int ticks_left = 0;
  std::array<float, 4> radii{};
  Point scroll;
  // The largest size_t value, which in effect sets no limit.
  std::size_t child_limit = static_cast<std::size_t>(-1);
  layout::LayoutHint hint;
  std::optional<widget::A11yInfo> info;
  std::function<bool(const Rect&, std::vector<std::size_t>&)> filter;
  std::optional<Rect> scrolled_to;
  std::vector<Rect> painted_clips;
};

// Builds probe trees: add(name, bounds, parent) mounts a probe and returns it.
class ProbeTree {
 public:
  ProbeTree() : log(std::make_shared<Log>()) {}

  Probe& add(const std::string& name, layout::Rect bounds, std::optional<NodeId> parent = std::nullopt) {
    auto probe = std::make_unique<Probe>(name, log);
    probe->bounds_ = bounds;
    // Moving the unique_ptr hands over ownership without moving the object, so this reference
    // stays good after the insert.
    Probe& ref = *probe;
    const NodeId id = tree.insert(std::move(probe), parent, typeid(Probe), {});
    // A later probe added without a parent takes over as root.
    if (!parent) root = id;
    return ref;
  }
  // The hint on the element and in the node's copy, as a restyle would leave it.
  void set_hint(Probe& probe, layout::LayoutHint hint) {
    // The copy has to come first, since the move below gives the hint away.
    probe.hint = hint;
    tree.node(probe.id())->layout_hint = std::move(hint);
  }
  // The id must be in the tree; an element of another type makes the cast throw std::bad_cast.
  Probe& operator[](NodeId id) { return dynamic_cast<Probe&>(*tree.element(id)); }
  // Handlers that accept every event (or only those of one variant).
  template <class E = void>
  static Probe::Handler accept() {
    return [](const InputEvent& e, EventCtx&) {
      if constexpr (std::is_void_v<E>) {
        return true;
      } else {
        return e.is<E>();
      }
    };
  }
  // The vector is emptied in place, so the probes go on writing to the same shared log.
  std::vector<std::string> take_log() { return std::exchange(*log, {}); }

  WidgetTree tree;
  NodeId root = 0;
  std::shared_ptr<Log> log;
};

}  // namespace qelt2::widget::tree::testing
