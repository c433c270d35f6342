#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qelt2/core/cursor_icon.h"
#include "qelt2/core/shadow.h"
#include "qelt2/zss/value.h"

namespace qelt2::zss {

enum class TextAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };
enum class TextVerticalAlign : std::uint8_t { Top = 0, Center = 1, Bottom = 2 };
enum class TextDecoration : std::uint8_t { None = 0, Underline = 1, LineThrough = 2 };
enum class Overflow : std::uint8_t { Visible = 0, Hidden = 1, Scroll = 2 };

// A styled length: unit Px or Percent only.
struct StyleSize {
  float value = 0;
  LengthUnit unit = LengthUnit::Px;
  bool operator==(const StyleSize&) const = default;
};

struct TextAlignment {
  TextAlign horizontal = TextAlign::Left;
  TextVerticalAlign vertical = TextVerticalAlign::Center;
  bool operator==(const TextAlignment&) const = default;
};

struct EffectInputs;
struct AppliedFields;

// Milliseconds from "150ms", "0.3s" or a bare whole number.
std::optional<std::uint32_t> parse_duration_ms(std::string_view text);

// The resolved style of one node: property name to value, variables already substituted.
// The typed getters accept only the value kinds they understand; anything else is absent.
class ComputedStyle {
 public:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using Map = std::unordered_map<std::string, StyleValue, NameHash, std::equal_to<>>;

  const StyleValue* get(std::string_view name) const;
  std::optional<StyleValue> insert(std::string name, StyleValue value);
  void set(std::string_view name, StyleValue value);
  // Only "color", each channel times 255 clamped and truncated.
  static ComputedStyle set_color(float r, float g, float b, float a);

  bool empty() const { return values_.empty(); }
  std::size_t size() const { return values_.size(); }
  const Map& values() const { return values_; }

  std::optional<Rgba8> color() const;
  // The colour of any property, custom ones included.
  std::optional<Rgba8> color_named(std::string_view name) const;
  std::optional<Rgba8> background() const;
  const Gradient* background_gradient() const;
  std::optional<Rgba8> accent_color() const;
  std::optional<Rgba8> border_color() const;
  std::optional<StyleSize> width() const;
  std::optional<StyleSize> height() const;
  std::optional<StyleSize> min_width() const;
  std::optional<StyleSize> max_width() const;
  std::optional<StyleSize> min_height() const;
  std::optional<StyleSize> max_height() const;
  // Top-left, top-right, bottom-right, bottom-left.
  std::optional<std::array<StyleSize, 4>> border_radius() const;
  bool margin() const;
  // Left, top, right, bottom.
  std::array<float, 4> margin_edges() const;
  float padding_top() const;
  float font_size() const;
  std::optional<std::string_view> font_family() const;
  std::optional<std::uint16_t> font_weight() const;
  std::optional<TextAlignment> text_align() const;
  std::optional<TextDecoration> text_decoration() const;
  std::optional<CursorIcon> cursor() const;
  std::optional<Overflow> overflow() const;
  std::optional<float> opacity() const;
  std::optional<float> flex_grow() const;
  std::optional<std::vector<Shadow>> box_shadow() const;
  std::optional<std::string_view> animation_name() const;
  std::optional<std::string_view> animation_timing_function() const;
  std::optional<std::string_view> animation_iteration_count() const;
  std::optional<std::string_view> animation_direction() const;
  std::optional<std::string_view> animation_fill_mode() const;
  std::optional<std::string_view> animation_play_state() const;
  std::optional<std::uint32_t> animation_duration() const;
  std::optional<std::uint32_t> animation_delay() const;
  std::optional<std::string_view> transition_property() const;
  std::optional<std::uint32_t> transition_duration() const;
  std::optional<std::string_view> transition_timing_function() const;

  // Same entries with equal values; order does not matter.
  bool operator==(const ComputedStyle& other) const { return values_ == other.values_; }

  // A keyword's text, if the property holds one.
  std::optional<std::string_view> keyword(std::string_view name) const;
  // A `Number`, or a `Length` in px.
  std::optional<float> number_or_px(std::string_view name) const;

 private:
  friend struct EffectInputs;
  friend struct AppliedFields;
  void drop_derived();

  Map values_;
  // What the effect step reads, made on first use and dropped by every change; copies of the
  // style share it, so nodes with the same style read it once.
  mutable std::shared_ptr<const EffectInputs> effect_inputs_;
  // The same for the field step: the fields the style writes, made on first use.
  mutable std::shared_ptr<const AppliedFields> applied_fields_;
};

}  // namespace qelt2::zss
