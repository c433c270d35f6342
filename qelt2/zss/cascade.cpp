#include "qelt2/zss/cascade.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/matching.h"
#include "qelt2/zss/style_engine.h"

namespace qelt2::zss {

namespace {

using widget::StateStyles;
using widget::tree::Node;
using widget::tree::WidgetTree;

constexpr std::string_view kInherited[] = {"color",          "font-size",       "font-family",   "font-weight",
                                           "line-height",    "text-align",      "text-vertical-align",
                                           "text-decoration", "text-shadow",    "letter-spacing", "text-transform",
                                           "cursor"};

bool is_inherited(std::string_view name) {
  return std::find(std::begin(kInherited), std::end(kInherited), name) != std::end(kInherited);
}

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

// What matching a (class list, type name) pair gives: the node-local matches and the contextual
// rules whose subject fits, which still need the walk up the tree.
struct CachedMatches {
  std::vector<Match> local;
  std::vector<std::uint32_t> contextual;
};

const ComputedStyle& empty_style() {
  static const ComputedStyle empty;
  return empty;
}

class StylePass {
 public:
  StylePass(WidgetTree& tree, const StyleEngine& engine) : tree_(tree), engine_(engine) {
    const auto& rules = engine.rules();
    for (std::uint32_t i = 0; i < rules.size(); ++i) {
      (is_node_local(rules[i].selector) ? local_rules_ : contextual_rules_).push_back(i);
    }
    changed_.assign(tree.nodes.slot_count(), 0);
  }

  std::optional<Color> run() {
    std::vector<std::uint32_t> stack;
    if (const auto slot = tree_.nodes.slot_of(*tree_.root)) stack.push_back(*slot);
    while (!stack.empty()) {
      const std::uint32_t slot = stack.back();
      stack.pop_back();
      Node* node = tree_.nodes.at_slot(slot);
      if (!node) continue;
      visit(slot, *node);
      for (auto it = node->child_slots.rbegin(); it != node->child_slots.rend(); ++it) stack.push_back(*it);
    }
    return clear_color_;
  }

 private:
  void visit(std::uint32_t slot, Node& node) {
    const Node* parent = node.parent ? tree_.node(*node.parent) : nullptr;
    const std::optional<std::uint32_t> parent_slot = node.parent ? tree_.nodes.slot_of(*node.parent) : std::nullopt;
    const bool parent_changed = parent_slot && *parent_slot < changed_.size() && changed_[*parent_slot];
    if (!parent_changed && !node.style_dirty) return;  // keeps what it passed on last time
    changed_[slot] = 1;
    std::shared_ptr<const ComputedStyle> incoming = parent ? parent->inherited_style : nullptr;
    const ComputedStyle& inherited = incoming ? *incoming : empty_style();
    widget::Element* element = node.element.get();
    if (!element) return;

    const auto& classes = element->classes();
    const std::string_view type_name = element->type_name();
    if (classes.empty() && type_name.empty() && node.inline_style.empty()) {
      if (node.styled || !inherited.empty()) {
        element->reset_style();
        element->apply_style(inherited);
        node.styled = !inherited.empty();
        node.layout_hint = element->layout_hint();
      }
      node.style_dirty = false;
      node.inherited_style = incoming;
      return;
    }

    std::vector<Match> matches = match(node.id, classes, type_name);
    if (matches.empty() && node.inline_style.empty() && inherited.empty()) return reset(node, *element);

    std::array<ComputedStyle, kDestinations> styles;
    styles[Base] = inherited;
    std::array<std::vector<const Declarations*>, kDestinations> routed;
    for (const Match& m : matches) routed[m.destination].push_back(&engine_.rules()[m.rule].declarations);
    for (const Declarations* declarations : routed[Base]) {
      for (const auto& [name, value] : *declarations) styles[Base].set(name, resolve(name, value, inherited));
    }
    for (const auto& [name, value] : node.inline_style) styles[Base].set(name, resolve(name, value, inherited));

    std::array<const ComputedStyle*, kDestinations> variants{};
    for (int d = Hover; d < kDestinations; ++d) {
      if (routed[d].empty()) continue;
      styles[d] = styles[Base];
      for (const Declarations* declarations : routed[d]) {
        for (const auto& [name, value] : *declarations) styles[d].set(name, resolve(name, value, inherited));
      }
      if (!(styles[d] == styles[Base])) variants[d] = &styles[d];
    }
    apply(node, *element, styles[Base],
          StateStyles{variants[Hover], variants[Pressed], variants[Focus], variants[Selected], variants[Checked]});
    node.inherited_style = inheritable(styles[Base], incoming);
  }

  void reset(Node& node, widget::Element& element) {
    if (node.styled) {
      element.reset_style();
      element.apply_style(empty_style());
      element.apply_effects(empty_style(), {});
      node.styled = false;
      node.layout_hint = element.layout_hint();
    }
    node.style_dirty = false;
    node.inherited_style = nullptr;
  }

  void apply(Node& node, widget::Element& element, const ComputedStyle& base, const StateStyles& states) {
    if (node.style_dirty) element.reset_style();
    element.apply_style(base);
    element.apply_effects(base, states);
    element.apply_animation(base, engine_.sheet());
    node.has_style_margin = base.margin();
    const auto edges = base.margin_edges();
    node.style_margin = {edges[0], edges[1], edges[2], edges[3]};
    node.flex_grow = base.flex_grow().value_or(0.0f);
    node.styled = !base.empty();
    node.style_dirty = false;
    node.layout_hint = element.layout_hint();
    if (tree_.root && node.id == *tree_.root) {
      if (const auto background = base.background()) clear_color_ = srgb_to_linear(*background);
    }
  }

  std::vector<Match> match(NodeId id, const std::vector<std::string>& classes, std::string_view type_name) {
    std::string key(type_name);
    for (const std::string& name : classes) {
      key.push_back('\0');
      key += name;
    }
    auto [it, inserted] = cache_.try_emplace(std::move(key));
    if (inserted) fill(it->second, id, classes, type_name);
    std::vector<Match> matches = it->second.local;
    for (std::uint32_t rule : it->second.contextual) {
      if (const auto m = match_selector(engine_.rules()[rule].selector, id, tree_.nodes)) {
        matches.push_back({rule, m->specificity, destination_of(m->pseudo)});
      }
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
      return a.specificity != b.specificity ? a.specificity < b.specificity : a.rule < b.rule;
    });
    return matches;
  }

  void fill(CachedMatches& cached, NodeId id, const std::vector<std::string>& classes, std::string_view type_name) {
    const auto& rules = engine_.rules();
    for (std::uint32_t rule : local_rules_) {
      if (const auto m = match_selector(rules[rule].selector, id, tree_.nodes)) {
        cached.local.push_back({rule, m->specificity, destination_of(m->pseudo)});
      }
    }
    for (std::uint32_t rule : contextual_rules_) {
      if (subject_may_match(rules[rule].selector, classes, type_name)) cached.contextual.push_back(rule);
    }
  }

  StyleValue resolve(std::string_view name, const StyleValue& value, const ComputedStyle& inherited) const {
    const bool inherit = value.get_if<StyleValue::Inherit>() || (value.get_if<StyleValue::Unset>() && is_inherited(name));
    if (inherit) {
      const StyleValue* parent_value = inherited.get(name);
      return parent_value ? *parent_value : StyleValue::Unresolved{};
    }
    if (value.get_if<StyleValue::Initial>() || value.get_if<StyleValue::Unset>()) return StyleValue::Unresolved{};
    return engine_.resolve_vars(value);
  }

  // The twelve inheritable properties of the style; the parent's record when they are the same.
  static std::shared_ptr<const ComputedStyle> inheritable(const ComputedStyle& style,
                                                          const std::shared_ptr<const ComputedStyle>& incoming) {
    auto out = std::make_shared<ComputedStyle>();
    for (std::string_view name : kInherited) {
      if (const StyleValue* value = style.get(name)) out->set(name, *value);
    }
    if (out->empty()) return nullptr;
    if (incoming && *incoming == *out) return incoming;
    return out;
  }

  WidgetTree& tree_;
  const StyleEngine& engine_;
  std::vector<std::uint32_t> local_rules_;
  std::vector<std::uint32_t> contextual_rules_;
  std::unordered_map<std::string, CachedMatches> cache_;
  std::vector<std::uint8_t> changed_;
  std::optional<Color> clear_color_;
};

bool any_style_dirty(const WidgetTree& tree) {
  for (std::uint32_t slot = 0; slot < tree.nodes.slot_count(); ++slot) {
    const Node* node = tree.nodes.at_slot(slot);
    if (node && node->style_dirty) return true;
  }
  return false;
}

}  // namespace

std::optional<Color> apply_styles(WidgetTree& tree, const StyleEngine& engine) {
  if (!tree.root || !any_style_dirty(tree)) return std::nullopt;
  return StylePass(tree, engine).run();
}

}  // namespace qelt2::zss
