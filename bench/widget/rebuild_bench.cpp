#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "qelt2/signal/signal.h"
#include "qelt2/widget/tree/testing/test_widgets.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace {

using namespace qelt2::widget::tree::testing;

// A reactive list of 100 labels rebuilt after each write of the signal it reads: every child
// is reused and updated in place.
void BM_RebuildReactiveListOf100(benchmark::State& state) {
  const qelt2::signal::Signal<int> version(0);
  qelt2::widget::tree::WidgetTree tree;
  mount_root(tree, Reactive(std::make_shared<Builder>([version] {
               const std::string text = std::to_string(version.get());
               std::vector<std::unique_ptr<qelt2::widget::Widget>> items;
               for (int i = 0; i < 100; ++i) items.push_back(std::make_unique<Label>(text));
               return items;
             })));
  tree.apply_signal_changes();
  int value = 0;
  for (auto _ : state) {
    version.set(++value);
    benchmark::DoNotOptimize(tree.apply_signal_changes());
  }
}
BENCHMARK(BM_RebuildReactiveListOf100);

}  // namespace
