#pragma once

// A subtree produced by a closure: the signals the closure reads while it runs decide when it
// runs again, and each run's widgets are reconciled with the children.

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "qelt2/widget/element_base.h"
#include "qelt2/widget/widget.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

using BuildFn = std::function<std::vector<std::unique_ptr<widget::Widget>>()>;

class Reactive : public widget::Widget {
 public:
  // The closure is compared by identity: a rebuilt parent that hands over the same shared
  // closure does not rebuild this subtree.
  explicit Reactive(std::shared_ptr<const BuildFn> build_fn) : build_fn_(std::move(build_fn)) {}

  // A closure that answers one widget value, or a list of owned widgets.
  template <class F>
  static Reactive of(F closure) {
    using Result = std::invoke_result_t<F&>;
    if constexpr (std::is_base_of_v<widget::Widget, Result>) {
      return Reactive(std::make_shared<const BuildFn>([closure = std::move(closure)]() mutable {
        std::vector<std::unique_ptr<widget::Widget>> out;
        out.push_back(std::make_unique<Result>(closure()));
        return out;
      }));
    } else {
      return Reactive(std::make_shared<const BuildFn>(std::move(closure)));
    }
  }

  std::unique_ptr<widget::Element> build() const override;
  const std::shared_ptr<const BuildFn>& build_fn() const { return build_fn_; }

 private:
  std::shared_ptr<const BuildFn> build_fn_;
};

class ReactiveElement : public TypedElement<Reactive, widget::ElementBase> {
 public:
  explicit ReactiveElement(std::shared_ptr<const BuildFn> build_fn) : build_fn_(std::move(build_fn)) {}
  ~ReactiveElement() override;

  void update_from(const Reactive& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override { return widget::tree::layout::hint::Loose{}; }
  void set_classes(std::vector<std::string>) override {}
  bool is_rebuild_root() const override { return true; }
  bool needs_rebuild() const override;
  std::vector<std::unique_ptr<widget::Widget>> rebuild_children() override;
  void refresh() override;
  static constexpr std::string_view TYPE_NAME = "Reactive";
  std::string_view type_name() const override { return TYPE_NAME; }

  int runs() const { return runs_; }

 private:
  std::shared_ptr<const BuildFn> build_fn_;
  bool built_ = false;
  bool closure_changed_ = false;
  // Only a mounted node owns subscriptions and effects under its id.
  bool attached_ = false;
  int runs_ = 0;
};

}  // namespace qelt2::widgets::containers
