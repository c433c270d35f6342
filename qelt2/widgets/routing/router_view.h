#pragma once

// Shows, as its only child, the page of the route whose path is the router's current path;
// follows the router once per frame and steps it back on a back request. A page is built with
// the view as the owner of its effects, so what a page starts ends when another page replaces it.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widgets/routing/router.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::routing {

struct Route {
  std::string path;
  std::function<std::unique_ptr<widget::Widget>()> view;
};

class RouterView : public widget::Widget {
 public:
  RouterView(SharedRouter router, std::vector<Route> routes) : router(std::move(router)), routes(std::move(routes)) {}

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override;

  SharedRouter router;
  std::vector<Route> routes;
};

// The page of the first route with exactly this path; none when no route has it.
std::unique_ptr<widget::Widget> build_route(const std::vector<Route>& routes, std::string_view path);

class RouterViewElement : public TypedElement<RouterView> {
 public:
  static constexpr std::string_view TYPE_NAME = "RouterView";

  explicit RouterViewElement(const RouterView& widget);
  ~RouterViewElement() override;

  void attach(widget::tree::WidgetTree& tree) override;
  void update_from(const RouterView& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override { return widget::tree::layout::hint::Stack{}; }
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool wants_frames() const override { return true; }
  // The page comes from the routes, never from the reconciliation of the parent's children.
  bool is_rebuild_root() const override { return true; }
  bool needs_rebuild() const override { return needs_rebuild_; }
  std::vector<std::unique_ptr<widget::Widget>> rebuild_children() override;
  void refresh() override { needs_rebuild_ = false; }
  std::string_view type_name() const override { return TYPE_NAME; }

  const std::string& path() const { return path_; }

 private:
  void take_router(const SharedRouter& router);

  std::vector<Route> routes_;
  SharedRouter router_;
  std::shared_ptr<std::atomic<bool>> changed_;
  std::string path_;
  bool needs_rebuild_ = false;
  bool attached_ = false;
};

}  // namespace qelt2::widgets::routing
