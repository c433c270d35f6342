#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/peak_memory.h"
#include "qelt2/zss/cascade.h"
#include "qelt2/widget/tree/testing/styled_tree.h"

namespace {

using qelt2::NodeId;
using qelt2::widget::tree::WidgetTree;
using qelt2::zss::StyleEngine;
using namespace qelt2::widget::tree::testing;

constexpr int kClasses = 600;

// What a widget does with its styles: the toolkit's default style, effect and animation steps.
class WidgetLike : public qelt2::widget::ElementBase {
 public:
  WidgetLike(std::string type, std::vector<std::string> classes) : type_(std::move(type)) {
    set_classes(std::move(classes));
  }
  void update(const qelt2::widget::Widget&, qelt2::widget::UpdateCtx&) override {}
  Size measure(const Constraints& c) override { return store_size({c.min_width, c.min_height}); }
  std::string_view type_name() const override { return type_; }
  void reset_style() override { fields_.reset(); }
  void apply_style(const qelt2::zss::ComputedStyle& style) override { qelt2::zss::apply_zss_fields(fields_, style); }
  void apply_effects(const qelt2::zss::ComputedStyle& style, const qelt2::widget::StateStyles& s) override {
    qelt2::zss::apply_effect_fields(fields_, style, s.hover, s.pressed, s.focus, s.selected);
  }
  void apply_animation(const qelt2::zss::ComputedStyle& style, const qelt2::zss::StyleSheet& sheet) override {
    qelt2::zss::ElementAnimation::update(fields_, style, sheet);
  }

 private:
  qelt2::zss::StyleFields fields_;
  std::string type_;
};
constexpr const char* kTypes[] = {"Button", "Text", "Row", "Column", "Card", "Icon"};

// About a thousand rules shaped like an application sheet: class rules reading theme
// variables, type rules, hover and pressed states, and descendant and child rules.
std::string application_sheet() {
  std::string text = ":root {";
  for (int v = 0; v < 50; ++v) text += " --c" + std::to_string(v) + ": #1" + std::to_string(v % 10) + "2a3b;";
  text += " }\n";
  for (int i = 0; i < kClasses; ++i) {
    const std::string v = std::to_string(i % 50);
    text += ".c" + std::to_string(i) + " { background-color: var(--c" + v + "); color: #eeeeee; padding: 4px 8px; "
            "border: 1px solid var(--c" + v + "); transition: background-color 150ms ease; }\n";
  }
  for (const char* type : kTypes) text += std::string(type) + " { font-size: 14px; font-family: Inter; }\n";
  for (int i = 0; i < 200; ++i) text += ".c" + std::to_string(i * 3) + ":hover { background-color: #334455; }\n";
  for (int i = 0; i < 94; ++i) text += ".c" + std::to_string(i * 5) + ":pressed { opacity: 0.8; }\n";
  for (int i = 0; i < 100; ++i) {
    text += ".p" + std::to_string(i % 50) + (i % 2 ? " > Text" : " .c" + std::to_string(i * 6)) + " { color: #ffffff; }\n";
  }
  return text;
}

struct Fixture {
  Fixture() : engine(engine_from(application_sheet())) {
    const NodeId root = add(std::nullopt, "Column", {"root"});
    for (int p = 0; p < 50; ++p) {
      const NodeId panel = add(root, "Card", {"p" + std::to_string(p)});
      for (int k = 0; k < 99; ++k) {
        // Five kinds of card repeat, as rows and cards of one component do.
        last = add(panel, kTypes[k % 6], {"c" + std::to_string((k * 6 + p % 5 * 120) % kClasses), "t-muted"});
      }
    }
    qelt2::zss::apply_styles(tree, engine);
  }
  NodeId add(std::optional<NodeId> parent, std::string type, std::vector<std::string> classes) {
    return tree.insert(std::make_unique<WidgetLike>(std::move(type), std::move(classes)), parent,
                       typeid(WidgetLike), {});
  }
  void mark_all() {
    for (std::uint32_t slot = 0; slot < tree.nodes().slot_count(); ++slot) {
      if (auto* node = tree.nodes().at_slot(slot)) node->style_dirty = true;
    }
  }
  StyleEngine engine;
  WidgetTree tree;
  NodeId last = 0;
};

// A theme switch: every one of about 5,000 nodes restyled against about 1,000 rules; the 50
// cards come in five kinds of 99 children each.
void BM_RestyleThemeSwitch5kNodes1kRules(benchmark::State& state) {
  Fixture f;
  state.counters["rules"] = static_cast<double>(f.engine.rules().size());
  state.counters["nodes"] = static_cast<double>(f.tree.nodes().live_count());
  for (auto _ : state) {
    f.mark_all();
    benchmark::DoNotOptimize(qelt2::zss::apply_styles(f.tree, f.engine));
  }
}
BENCHMARK(BM_RestyleThemeSwitch5kNodes1kRules)->Unit(benchmark::kMillisecond);

// One changed node in the same tree.
void BM_RestyleOneChangedNode(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.tree.node(f.last)->style_dirty = true;
    benchmark::DoNotOptimize(qelt2::zss::apply_styles(f.tree, f.engine));
  }
}
BENCHMARK(BM_RestyleOneChangedNode)->Unit(benchmark::kMicrosecond);

// Hovering a button: the state change starts its transition and one frame advances it.
void BM_HoverTransitionStep(benchmark::State& state) {
  qelt2::zss::StyleFields fields;
  const auto base = style_of("background-color: #ff0000; color: #ffffff; transition: background-color 150ms ease");
  const auto hover = style_of("background-color: #0000ff; color: #ffffff; transition: background-color 150ms ease");
  qelt2::zss::apply_effect_fields(fields, base, &hover, nullptr, nullptr, nullptr);
  bool hovered = false;
  for (auto _ : state) {
    hovered = !hovered;
    qelt2::zss::set_interaction_state(fields, {.hovered = hovered});
    fields.transitions.tick(0.016f);
    benchmark::DoNotOptimize(qelt2::zss::Transitions::current_color(fields.transitions.active, "background-color"));
  }
}
BENCHMARK(BM_HoverTransitionStep);

// A hostile sheet of about 10 KB: four long texts, each repeated 15 times by a variable that
// is repeated 15 times again (240 references, within the reference budget), used in four
// properties of every node. Each value stops at the expanded-size bound.
std::string expanding_sheet() {
  std::string text = ":root {";
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k);
    text += " --big" + n + ": " + std::string(2000, 'x') + "; --l1_" + n + ": 0";
    for (int r = 0; r < 15; ++r) text += " var(--big" + n + ")";
    text += "; --l2_" + n + ": 0";
    for (int r = 0; r < 15; ++r) text += " var(--l1_" + n + ")";
    text += ";";
  }
  text += " }\n";
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i % 4);
    text += std::string(kTypes[i]) + " { background: linear-gradient(90deg, var(--l2_" + n + ") 0%, red 100%); "
            "color: 0 var(--l2_" + n + "); border: 1px solid var(--l2_" + n + "); box-shadow: 0 0 var(--l2_" + n +
            ") red; }\n";
  }
  return text;
}

// The worst sheet above on a tree of 61 nodes; reports its size and the process's peak memory.
void BM_RestyleExpandingVariables61Nodes(benchmark::State& state) {
  StyleEngine engine = engine_from(expanding_sheet());
  WidgetTree tree;
  const auto add = [&](std::optional<NodeId> parent, int i) {
    return tree.insert(std::make_unique<WidgetLike>(kTypes[i % 6], std::vector<std::string>{}), parent,
                       typeid(WidgetLike), {});
  };
  const NodeId root = add(std::nullopt, 3);
  for (int i = 0; i < 60; ++i) add(root, i);
  for (auto _ : state) {
    for (std::uint32_t slot = 0; slot < tree.nodes().slot_count(); ++slot)
      if (auto* node = tree.nodes().at_slot(slot)) node->style_dirty = true;
    benchmark::DoNotOptimize(qelt2::zss::apply_styles(tree, engine));
  }
  state.counters["sheet_bytes"] = static_cast<double>(expanding_sheet().size());
  state.counters["peak_MiB"] = bench::peak_resident_mib();
}
BENCHMARK(BM_RestyleExpandingVariables61Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
