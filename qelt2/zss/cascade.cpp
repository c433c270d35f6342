#include "qelt2/zss/cascade.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelt2/perf/counters.h"
#include "qelt2/zss/ancestor_filter.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/inherited_properties.h"
#include "qelt2/zss/matching.h"
#include "qelt2/zss/rule_index.h"
#include "qelt2/zss/style_engine.h"

namespace qelt2::zss {

namespace {

// Where a matched rule's declarations go, by its pseudo-class.
enum Destination : std::uint8_t { Base = 0, Hover, Pressed, Focus, Selected, Checked, kDestinations };

Destination destination_of(std::optional<std::string_view> pseudo) {
  if (!pseudo) return Base;
  if (*pseudo == "hover") return Hover;
  if (*pseudo == "active" || *pseudo == "pressed") return Pressed;
  if (*pseudo == "focus") return Focus;
  if (*pseudo == "selected") return Selected;
  if (*pseudo == "checked") return Checked;
  return Base;
}

struct Match {
  std::uint32_t rule;
  Specificity specificity;
  Destination destination;
};

// A rule that needs the walk up the tree, with the names its ancestor steps need.
struct Contextual {
  std::uint32_t rule;
  AncestorFilter required;
};

// What matching a (class list, type name) pair gives: the node-local matches and the contextual
// rules whose subject fits, which still need the walk up the tree.
struct CachedMatches {
  std::vector<Match> local;
  std::vector<Contextual> contextual;
};

// A node's base style, its state variants (kept where they differ from the base) and what it
// passes on to its children.
struct Cascaded {
  std::array<ComputedStyle, kDestinations> styles;
  std::array<bool, kDestinations> kept{};
  std::shared_ptr<const ComputedStyle> inherited;
  // The base style's layout values, read once for every node it goes to.
  LayoutStyle layout;
};

// A digest of the style's content that does not depend on the order of its entries.
std::size_t content_digest(const ComputedStyle& style) {
  std::size_t digest = style.size();
  for (const auto& [name, value] : style.values()) {
    std::size_t entry = std::hash<std::string_view>{}(name) * 31 + value.kind.index();
    if (const auto* color = value.get_if<StyleValue::Color>()) {
      const auto& c = color->rgba;
      entry ^= (std::size_t{c.r} << 24 | std::size_t{c.g} << 16 | std::size_t{c.b} << 8 | c.a) * 0x9e3779b97f4a7c15u;
    }
    digest += entry;
  }
  return digest;
}

void count(perf::Counter counter) {
  if (perf::enabled()) perf::incr(counter);
}

const ComputedStyle& empty_style() {
  static const ComputedStyle empty;
  return empty;
}

// The main pass restyles dirty subtrees with state variants and effects; the reduced pass of
// a secondary window restyles every node with its base style alone.
enum class Mode : std::uint8_t { Main, Reduced };

class StylePass {
 public:
  StylePass(StyleTree& tree, const StyleEngine& engine, Mode mode)
      : tree_(tree), engine_(engine), index_(engine.rule_index()), mode_(mode) {}

  std::optional<Color> run() {
    struct Visit {
      NodeSlot slot;
      std::optional<NodeSlot> parent;
      bool parent_changed;
    };
    root_ = tree_.root_slot();
    std::vector<Visit> stack;
    if (root_) stack.push_back({*root_, std::nullopt, false});
    while (!stack.empty()) {
      const Visit next = stack.back();
      stack.pop_back();
      if (!tree_.holds(next.slot)) continue;
      count(perf::Counter::styles_iter);
      const bool changed = visit(next.slot, next.parent, next.parent_changed);
      const auto children = tree_.children(next.slot);
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, next.slot, changed});
    }
    return clear_color_;
  }

 private:
  // True when the node was restyled, which restyles its children too.
  bool visit(NodeSlot node, std::optional<NodeSlot> parent, bool parent_changed) {
    const bool dirty = tree_.style_dirty(node) || mode_ == Mode::Reduced;
    if (!parent_changed && !dirty) return false;  // keeps what it passed on last time
    std::shared_ptr<const ComputedStyle> incoming = parent ? tree_.inherited_style(*parent) : nullptr;
    const ComputedStyle& inherited = incoming ? *incoming : empty_style();
    if (!tree_.has_element(node)) return true;

    const auto& classes = tree_.classes(node);
    const std::string_view type_name = tree_.type_name(node);
    const auto inline_style = tree_.inline_style(node);
    if (classes.empty() && type_name.empty() && inline_style.empty()) {
      if (mode_ == Mode::Reduced) {
        apply_reduced(node, inherited);
      } else if (tree_.styled(node) || !inherited.empty()) {
        tree_.reset_style(node);
        tree_.apply_style(node, inherited);
        tree_.set_styled(node, !inherited.empty());
        tree_.refresh_layout_hint(node);
      }
      tree_.clear_style_dirty(node);
      tree_.set_inherited_style(node, incoming);
      return true;
    }

    std::vector<Match> matches = match(node, classes, type_name);
    if (matches.empty() && inline_style.empty() && inherited.empty()) {
      reset(node);
      return true;
    }

    const Cascaded& result = inline_style.empty() ? memoized(matches, incoming)
                                                  : cascade(matches, inline_style, incoming, scratch_);
    const auto variant = [&](Destination d) { return result.kept[d] ? &result.styles[d] : nullptr; };
    apply(node, result,
          StateStyles{variant(Hover), variant(Pressed), variant(Focus), variant(Selected), variant(Checked)});
    tree_.set_inherited_style(node, result.inherited);
    return true;
  }

  // Nodes with the same matched rules, the same inherited values and no inline declarations
  // get the same styles: each such combination is cascaded once per pass.
  const Cascaded& memoized(const std::vector<Match>& matches, const std::shared_ptr<const ComputedStyle>& incoming) {
    std::string key(reinterpret_cast<const char*>(&incoming), sizeof(const void*));
    for (const Match& m : matches) {
      key.append(reinterpret_cast<const char*>(&m.rule), sizeof m.rule);
      key.push_back(static_cast<char>(m.destination));
    }
    auto [it, inserted] = memo_.try_emplace(std::move(key));
    if (inserted) {
      Cascaded& result = cascade(matches, {}, incoming, it->second);
      for (int d = Base; d < kDestinations; ++d) {
        if (d == Base || result.kept[d]) share_equal(result.styles[d]);
      }
    }
    return it->second;
  }

  // Many rule sets cascade to the same values; the first style of each content is kept for
  // the pass and later equal ones become its copies, sharing what elements derive from it.
  void share_equal(ComputedStyle& style) {
    auto& bucket = distinct_[content_digest(style)];
    for (const ComputedStyle* candidate : bucket) {
      if (*candidate == style) {
        style = *candidate;
        return;
      }
    }
    bucket.push_back(&style);
  }

  Cascaded& cascade(const std::vector<Match>& matches, std::span<const StyleTree::Declaration> inline_style,
                    const std::shared_ptr<const ComputedStyle>& incoming, Cascaded& out) {
    const ComputedStyle& inherited = incoming ? *incoming : empty_style();
    out.styles[Base] = inherited;
    std::array<std::vector<const Declarations*>, kDestinations> routed;
    for (const Match& m : matches) routed[m.destination].push_back(&engine_.rules()[m.rule].declarations);
    for (const Declarations* declarations : routed[Base]) {
      for (const auto& [name, value] : *declarations) out.styles[Base].set(name, resolve(name, value, inherited));
    }
    for (const auto& [name, value] : inline_style) out.styles[Base].set(name, resolve(name, value, inherited));
    for (int d = Hover; d < kDestinations; ++d) {
      out.kept[d] = false;
      if (routed[d].empty()) continue;
      out.styles[d] = out.styles[Base];
      for (const Declarations* declarations : routed[d]) {
        for (const auto& [name, value] : *declarations) out.styles[d].set(name, resolve(name, value, inherited));
      }
      out.kept[d] = !(out.styles[d] == out.styles[Base]);
    }
    out.inherited = inheritable(out.styles[Base], incoming);
    out.layout = {out.styles[Base].margin(), out.styles[Base].margin_edges(),
                  out.styles[Base].flex_grow().value_or(0.0f)};
    return out;
  }

  void apply_reduced(NodeSlot node, const ComputedStyle& style) {
    tree_.apply_style(node, style);
    tree_.refresh_layout_hint(node);
  }

  void reset(NodeSlot node) {
    if (mode_ == Mode::Reduced) {
      apply_reduced(node, empty_style());
      tree_.set_inherited_style(node, nullptr);
      return;
    }
    if (tree_.styled(node)) {
      tree_.reset_style(node);
      tree_.apply_style(node, empty_style());
      tree_.apply_effects(node, empty_style(), {});
      tree_.set_styled(node, false);
      tree_.refresh_layout_hint(node);
    }
    tree_.clear_style_dirty(node);
    tree_.set_inherited_style(node, nullptr);
  }

  void apply(NodeSlot node, const Cascaded& result, const StateStyles& states) {
    const ComputedStyle& base = result.styles[Base];
    if (mode_ == Mode::Reduced) return apply_reduced(node, base);
    if (tree_.style_dirty(node)) tree_.reset_style(node);
    tree_.apply_style(node, base);
    tree_.apply_effects(node, base, states);
    tree_.apply_animation(node, base, engine_.sheet());
    tree_.set_layout_style(node, result.layout);
    tree_.set_styled(node, !base.empty());
    tree_.clear_style_dirty(node);
    tree_.refresh_layout_hint(node);
    if (node == root_) {
      if (const auto background = base.background()) clear_color_ = srgb_to_linear(*background);
    }
  }

  std::vector<Match> match(NodeSlot node, const std::vector<std::string>& classes, std::string_view type_name) {
    std::string key(type_name);
    for (const std::string& name : classes) {
      key.push_back('\0');
      key += name;
    }
    auto [it, inserted] = cache_.try_emplace(std::move(key));
    if (inserted) fill(it->second, classes, type_name);
    std::vector<Match> matches = it->second.local;
    if (it->second.contextual.empty()) return sorted(std::move(matches));
    const AncestorFilter ancestors = ancestors_of(node);
    for (const auto& [rule, required] : it->second.contextual) {
      if (!ancestors.may_contain(required)) continue;
      count(perf::Counter::rule_test);
      if (const auto m = match_selector_at(engine_.rules()[rule].selector, tree_, node)) {
        matches.push_back({rule, m->specificity, route(m->pseudo)});
      }
    }
    return sorted(std::move(matches));
  }

  static std::vector<Match> sorted(std::vector<Match> matches) {
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
      return a.specificity != b.specificity ? a.specificity < b.specificity : a.rule < b.rule;
    });
    return matches;
  }

  // Only the rules whose subject names one of the node's classes or its type are tried.
  void fill(CachedMatches& cached, const std::vector<std::string>& classes, std::string_view type_name) {
    const auto& rules = engine_.rules();
    for (std::uint32_t rule : index_.candidates(classes, type_name)) {
      count(perf::Counter::rule_test);
      if (!index_.node_local[rule]) {
        if (subject_may_match(rules[rule].selector, classes, type_name)) {
          cached.contextual.push_back({rule, required_ancestors(rules[rule].selector)});
        }
      } else if (const auto m = match_local(rules[rule].selector, classes, type_name)) {
        cached.local.push_back({rule, m->specificity, route(m->pseudo)});
      }
    }
  }

  // The names on the node's ancestors; each ancestor's own sum is kept for the rest of the pass.
  AncestorFilter ancestors_of(NodeSlot node) {
    AncestorFilter filter;
    for (std::optional<NodeSlot> n = tree_.parent(node); n; n = tree_.parent(*n)) {
      if (const auto it = filters_.find(*n); it != filters_.end()) {
        filter = it->second;
        break;
      }
      chain_.push_back(*n);
    }
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
      if (tree_.has_element(*it)) filter.add_node(tree_.classes(*it), tree_.type_name(*it));
      filters_.emplace(*it, filter);
    }
    chain_.clear();
    return filter;
  }

  Destination route(std::optional<std::string_view> pseudo) const {
    return mode_ == Mode::Reduced ? Base : destination_of(pseudo);
  }

  StyleValue resolve(std::string_view name, const StyleValue& value, const ComputedStyle& inherited) const {
    const bool inherit = value.get_if<StyleValue::Inherit>() || (value.get_if<StyleValue::Unset>() && is_inherited_property(name));
    if (inherit) {
      const StyleValue* parent_value = inherited.get(name);
      return parent_value ? *parent_value : StyleValue::Unresolved{};
    }
    if (value.get_if<StyleValue::Initial>() || value.get_if<StyleValue::Unset>()) return StyleValue::Unresolved{};
    return engine_.resolve_vars(value);
  }

  // The inheritable properties of the style, one shared record per distinct content in
  // the pass, so equal inherited values make equal memo keys.
  std::shared_ptr<const ComputedStyle> inheritable(const ComputedStyle& style,
                                                   const std::shared_ptr<const ComputedStyle>& incoming) {
    ComputedStyle out;
    for (std::string_view name : inherited_properties()) {
      if (const StyleValue* value = style.get(name)) out.set(name, *value);
    }
    if (out.empty()) return nullptr;
    if (incoming && *incoming == out) return incoming;
    auto& bucket = interned_[content_digest(out)];
    for (const auto& candidate : bucket) {
      if (*candidate == out) return candidate;
    }
    bucket.push_back(std::make_shared<const ComputedStyle>(std::move(out)));
    return bucket.back();
  }

  StyleTree& tree_;
  const StyleEngine& engine_;
  const RuleIndex& index_;
  Mode mode_;
  std::unordered_map<std::string, CachedMatches> cache_;
  std::unordered_map<std::string, Cascaded> memo_;
  std::unordered_map<std::size_t, std::vector<std::shared_ptr<const ComputedStyle>>> interned_;
  std::unordered_map<std::size_t, std::vector<const ComputedStyle*>> distinct_;  // styles in memo_
  Cascaded scratch_;
  std::unordered_map<NodeSlot, AncestorFilter> filters_;  // by node: its ancestors' names and its own
  std::vector<NodeSlot> chain_;
  std::optional<NodeSlot> root_;
  std::optional<Color> clear_color_;
};

bool any_style_dirty(const StyleTree& tree) {
  for (NodeSlot slot = 0; slot < tree.slot_count(); ++slot) {
    if (tree.holds(slot) && tree.style_dirty(slot)) return true;
  }
  return false;
}

}  // namespace

std::optional<Color> apply_styles(StyleTree& tree, const StyleEngine& engine) {
  if (!tree.root_slot() || !any_style_dirty(tree)) return std::nullopt;
  if (!perf::enabled()) return StylePass(tree, engine, Mode::Main).run();
  const auto started = std::chrono::steady_clock::now();
  perf::incr(perf::Counter::styles_calls);
  std::optional<Color> clear = StylePass(tree, engine, Mode::Main).run();
  perf::add_time_since(perf::Timer::styles, started);
  return clear;
}

void apply_tree_styles(StyleTree& tree, const StyleEngine& engine) {
  if (tree.root_slot()) StylePass(tree, engine, Mode::Reduced).run();
}

}  // namespace qelt2::zss
