#pragma once

// Test support: one widget mounted as the root of a real WidgetTree with a style sheet, a text
// measurer over the pinned fonts (the icon font registered as the application registers it),
// and the frame passes run as a window runs them: signal changes, styles, layout, paint.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "qelt2/a11y/focus.h"
#include "qelt2/assets/icon_font.h"
#include "qelt2/core/guarded.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/signal/effect.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/measurement.h"
#include "qelt2/text/testing/pinned_fonts.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widget/widget.h"
#include "qelt2/widgets/testing/display_list_dump.h"
#include "qelt2/zss/cascade.h"
#include "qelt2/zss/parser/stylesheet.h"
#include "qelt2/zss/style_engine.h"

namespace qelt2::widgets::testing {

// A glyph atlas over the pinned fonts, with the icon font as the application font.
inline text::SharedFontAtlas pinned_font_atlas() {
  text::testing::pin_packaged_fonts();
  auto atlas = std::make_shared<Guarded<text::FontAtlas>>(std::nullopt);
  atlas->lock()->set_app_font({assets::MATERIAL_ICONS_FONT.begin(), assets::MATERIAL_ICONS_FONT.end()});
  return atlas;
}

inline zss::StyleEngine engine_from(std::string_view sheet) {
  zss::ParseCursor cursor{sheet};
  zss::StyleEngine engine;
  engine.replace_sheet(zss::parse_stylesheet(cursor));
  return engine;
}

struct HarnessOptions {
  std::string_view sheet{};
  widget::tree::layout::Size viewport{400, 300};
  // Without one, widgets measure with their estimates, as before the window exists.
  bool measurer = true;
  // The glyph atlas to measure with; a fresh one over the pinned fonts when absent.
  text::SharedFontAtlas atlas{};
};

class WidgetHarness {
 public:
  using NodeId = qelt2::NodeId;

  explicit WidgetHarness(HarnessOptions options = {})
      : engine(engine_from(options.sheet)), viewport(options.viewport) {
    tree.layout_state().viewport_size = viewport;
    if (options.measurer) {
      atlas = options.atlas ? options.atlas : pinned_font_atlas();
      widget::tree::TreeServices services;
      services.text_measurer = text::make_text_measurer(atlas);
      tree.set_services(std::move(services));
    }
  }

  // Mounts the widget as the tree's root, as the application handler does.
  NodeId mount(const widget::Widget& widget) {
    return tree.mount(widget, std::nullopt);
  }

  // Hands the root a new value of its widget, its children with it, as a parent's rebuild does.
  void update(const widget::Widget& widget) {
    if (!tree.root()) return;
    tree.reconcile(*tree.root(), widget);
    const widget::Element* root = tree.element(*tree.root());
    if (root && !root->is_rebuild_root() && !root->needs_rebuild()) tree.rebuild_subtree(*tree.root(), widget.children());
  }

  // One frame: rebuilds and restyles until settled, lays out at the viewport size and paints.
  void frame() {
    settle();
    paint();
  }

  // The frame up to its paint: rebuilds, restyles and lays out.
  void settle() {
    constexpr int kRounds = 8;
    zss::apply_styles(tree, engine);
    for (int round = 0; round < kRounds && tree.apply_signal_changes(); ++round) zss::apply_styles(tree, engine);
    signal::run_pending_effects();
    if (!tree.root()) return;
    tree.layout(*tree.root(), widget::tree::layout::tight(viewport));
    // What the layout left stale (a virtual list built before it had a size) is rebuilt and
    // laid out again, as the window's frame does.
    if (tree.apply_signal_changes()) {
      zss::apply_styles(tree, engine);
      tree.layout(*tree.root(), widget::tree::layout::tight(viewport));
    }
  }

  // The frame's paint alone, into the list it keeps between frames.
  void paint() {
    if (!tree.root()) return;
    list.clear();
    list.set_viewport(viewport.width, viewport.height);
    tree.build_display_list(*tree.root(), list, {0, 0, viewport.width, viewport.height});
  }

  std::string dump() const { return testing::dump(list); }

  bool send(widget::InputEvent event) { return tree.root() && tree.dispatch_event(*tree.root(), event); }
  bool move_to(float x, float y) { return send({widget::InputEvent::MouseMove{{x, y}}}); }
  bool press(float x, float y) { return send({widget::InputEvent::MouseDown{widget::MouseButtonKind::Left, {x, y}}}); }
  bool release(float x, float y) { return send({widget::InputEvent::MouseUp{widget::MouseButtonKind::Left, {x, y}}}); }

  // Tab: the focus moves to the next focusable node, as the application handler moves it.
  std::optional<NodeId> tab() {
    if (!tree.root()) return std::nullopt;
    const std::optional<NodeId> old = focus_order.current();
    focus_order.refresh(tree, *tree.root());
    const std::optional<NodeId> next = focus_order.focus_next();
    if (!next) return std::nullopt;
    if (old && old != next) tree.deliver_event(*old, {widget::InputEvent::FocusLost{}});
    tree.deliver_event(*next, {widget::InputEvent::FocusGained{}});
    tree.input().focused = next;
    return next;
  }
  bool key(widget::KeyCode code) { return send({widget::InputEvent::KeyDown{code}}); }

  // The n-th node (depth first, from the root) whose element has the type name.
  std::optional<NodeId> find(std::string_view type_name, std::size_t nth = 0) const {
    if (!tree.root()) return std::nullopt;
    std::optional<NodeId> found;
    find_in(*tree.root(), type_name, nth, found);
    return found;
  }

  template <class E>
  E& element(NodeId id) {
    return dynamic_cast<E&>(*tree.element(id));
  }
  template <class E>
  E& element(std::string_view type_name, std::size_t nth = 0) {
    return element<E>(find(type_name, nth).value());
  }

  text::SharedFontAtlas atlas;
  widget::tree::WidgetTree tree;
  zss::StyleEngine engine;
  widget::tree::layout::Size viewport;
  render::display_list::DisplayList list;
  a11y::FocusOrder focus_order;

 private:
  void find_in(NodeId id, std::string_view type_name, std::size_t& nth, std::optional<NodeId>& found) const {
    const widget::tree::Node* n = tree.node(id);
    if (!n || found) return;
    if (n->element->type_name() == type_name && nth-- == 0) {
      found = id;
      return;
    }
    for (const NodeId child : n->children) find_in(child, type_name, nth, found);
  }
};

}  // namespace qelt2::widgets::testing
