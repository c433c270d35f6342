#include "qelt2/widgets/routing/router_view.h"

#include <cmath>

#include "qelt2/signal/effect.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widgets::routing {
namespace {

std::string current_path(const SharedRouter& router) { return router->lock()->current(); }

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0; }

}  // namespace

std::unique_ptr<widget::Element> RouterView::build() const { return std::make_unique<RouterViewElement>(*this); }

void RouterView::mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const {
  const std::unique_ptr<widget::Widget> page =
      signal::with_owner(id, [&] { return build_route(routes, current_path(router)); });
  if (page) widget::mount_widgets(tree, id, {page.get()});
}

std::unique_ptr<widget::Widget> build_route(const std::vector<Route>& routes, std::string_view path) {
  for (const Route& route : routes) {
    if (route.path == path) return route.view ? route.view() : nullptr;
  }
  return nullptr;
}

RouterViewElement::RouterViewElement(const RouterView& widget) : routes_(widget.routes) {
  take_router(widget.router);
  path_ = current_path(router_);
}

RouterViewElement::~RouterViewElement() {
  if (attached_) signal::dispose_scope(id());
}

void RouterViewElement::attach(widget::tree::WidgetTree&) { attached_ = true; }

void RouterViewElement::take_router(const SharedRouter& router) {
  router_ = router;
  changed_ = router->lock()->changed();
}

// New routes take effect at the next change of path.
void RouterViewElement::update_from(const RouterView& view) {
  routes_ = view.routes;
  if (view.router != router_) take_router(view.router);
  // The page changes only on a new path, in tick; its rebuild marks the view for layout.
  mark_updated(false);
}

widget::Element::Size RouterViewElement::measure(const Constraints& c) {
  return store_size({finite_or_zero(c.max_width), finite_or_zero(c.max_height)});
}

bool RouterViewElement::handle_event(const widget::InputEvent& event, widget::EventCtx&) {
  if (!event.is<widget::InputEvent::BackPressed>()) return false;
  return router_->lock()->back();
}

// An idle frame is one exchange: the lock is taken only after a change was flagged.
bool RouterViewElement::tick(std::chrono::nanoseconds) {
  if (!changed_->exchange(false)) return false;
  std::string current = current_path(router_);
  if (current == path_) return false;
  path_ = std::move(current);
  needs_rebuild_ = true;
  return true;
}

std::vector<std::unique_ptr<widget::Widget>> RouterViewElement::rebuild_children() {
  // Owning the build disposes the effects of the page it replaces.
  std::vector<std::unique_ptr<widget::Widget>> children;
  if (auto page = signal::with_owner(id(), [&] { return build_route(routes_, path_); })) children.push_back(std::move(page));
  return children;
}

}  // namespace qelt2::widgets::routing
