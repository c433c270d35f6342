/*
 * Moves style values between a computed style and typed optional fields, with a map for what the
 * fields cannot hold. Four constant tables pair a property name with a pointer to its field, one
 * table for each value type, and all lookups by name go through them. Writing checks the value's
 * kind first and the name second, so a value whose kind does not fit its name falls through to
 * `extra`. Reading and removing go by name alone and turn to `extra` only when no table knows the
 * name.
 */
#include "qelt2/zss/visual_style.h"

#include "qelt2/zss/computed_style.h"

namespace qelt2::zss {

namespace {

// `T` is the type inside the optional, so a row whose field has another type does not compile.
template <class T>
struct Field {
  std::string_view name;
  std::optional<T> VisualStyle::*member;
};

// In the order `entries` reports them.
constexpr Field<Color> kColorFields[] = {
    {"background-color", &VisualStyle::background},
    {"color", &VisualStyle::color},
    {"border-color", &VisualStyle::border_color},
    {"outline-color", &VisualStyle::outline_color},
};
// The tables also fix the order of `entries`: a row moved here moves in its output.
constexpr Field<float> kNumberFields[] = {
    {"opacity", &VisualStyle::opacity},           {"border-width", &VisualStyle::border_width},
    {"outline-width", &VisualStyle::outline_width}, {"outline-offset", &VisualStyle::outline_offset},
    {"translate-x", &VisualStyle::translate_x},   {"translate-y", &VisualStyle::translate_y},
    {"rotate", &VisualStyle::rotate},             {"scale", &VisualStyle::scale},
    {"scale-x", &VisualStyle::scale_x},           {"scale-y", &VisualStyle::scale_y},
};
constexpr Field<std::vector<Shadow>> kShadowFields[] = {
    {"box-shadow", &VisualStyle::box_shadow},
    {"glow", &VisualStyle::glow},
};
constexpr Field<std::vector<effects::Effect>> kFilterFields[] = {{"filter", &VisualStyle::filter}};

// Gives both background names one key. Lookups in `extra` keep the name as the caller gave it.
std::string_view field_name(std::string_view name) { return name == "background" ? "background-color" : name; }

// Gives null for a name not in this table, which callers take as the sign to try the next one.
template <class T, std::size_t N>
const Field<T>* find(const Field<T> (&fields)[N], std::string_view name) {
  for (const auto& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace

VisualStyle VisualStyle::from_computed(const ComputedStyle& style) {
  VisualStyle visual;
  // Looked up before the loop so that the result does not depend on the order of `values()`. With
  // both names present, the longhand is skipped, or the later of the two would win the shared
  // field.
  const bool has_background = style.get("background") != nullptr;
  for (const auto& [name, value] : style.values()) {
    if (has_background && name == "background-color") continue;
    AnimValue anim = AnimValue::from_style_value(value, name);
    // Values that cannot animate are left out, so they appear neither in a field nor in `extra`.
    if (!anim.is_none()) visual.apply_value(name, std::move(anim));
  }
  return visual;
}

// A number given for "color" passes the colour check, finds no row in the number table and ends in
// `extra` under "color".
void VisualStyle::apply_value(std::string_view name, AnimValue value) {
  if (value.is_none()) return remove(name);
  const std::string_view key = field_name(name);
  if (const auto* color = value.get_if<Color>()) {
    if (const auto* field = find(kColorFields, key)) return void(this->*field->member = *color);
  }
  if (const auto* number = value.get_if<AnimValue::Number>()) {
    if (const auto* field = find(kNumberFields, key)) return void(this->*field->member = number->value);
  }
  // The non-const `std::get_if` lets the list be moved out. The move happens only once a field is
  // found, so a value that reaches `extra` is still whole.
  if (auto* shadows = std::get_if<AnimValue::Shadows>(&value.kind)) {
    if (const auto* field = find(kShadowFields, key)) return void(this->*field->member = std::move(shadows->list));
  }
  if (auto* filters = std::get_if<AnimValue::Filters>(&value.kind)) {
    if (const auto* field = find(kFilterFields, key)) return void(this->*field->member = std::move(filters->list));
  }
  extra.insert_or_assign(std::string(name), std::move(value));
}

void VisualStyle::remove(std::string_view name) {
  const std::string_view key = field_name(name);
  if (const auto* field = find(kColorFields, key)) return (this->*field->member).reset();
  if (const auto* field = find(kNumberFields, key)) return (this->*field->member).reset();
  if (const auto* field = find(kShadowFields, key)) return (this->*field->member).reset();
  if (const auto* field = find(kFilterFields, key)) return (this->*field->member).reset();
  // `std::less<>` lets the map be searched with a `string_view`, without building a string. An
  // absent name is no error.
  if (const auto it = extra.find(name); it != extra.end()) extra.erase(it);
}

// An unset field and an unknown name both give the None value.
AnimValue VisualStyle::get(std::string_view name) const {
  const std::string_view key = field_name(name);
  if (const auto* field = find(kColorFields, key)) {
    const auto& value = this->*field->member;
    return value ? AnimValue(*value) : AnimValue();
  }
  if (const auto* field = find(kNumberFields, key)) {
    const auto& value = this->*field->member;
    return value ? AnimValue(AnimValue::Number{*value}) : AnimValue();
  }
  if (const auto* field = find(kShadowFields, key)) {
    const auto& value = this->*field->member;
    return value ? AnimValue(AnimValue::Shadows{*value}) : AnimValue();
  }
  if (const auto* field = find(kFilterFields, key)) {
    const auto& value = this->*field->member;
    return value ? AnimValue(AnimValue::Filters{*value}) : AnimValue();
  }
  const auto it = extra.find(name);
  return it == extra.end() ? AnimValue() : it->second;
}

std::vector<std::pair<std::string, AnimValue>> VisualStyle::entries() const {
  std::vector<std::pair<std::string, AnimValue>> out;
  const auto add = [&](std::string_view name) {
    AnimValue value = get(name);
    if (!value.is_none()) out.emplace_back(std::string(name), std::move(value));
  };
  for (const auto& field : kColorFields) add(field.name);
  for (const auto& field : kNumberFields) add(field.name);
  for (const auto& field : kShadowFields) add(field.name);
  for (const auto& field : kFilterFields) add(field.name);
  // Copied straight from the map, because `get` would answer a fixed name from its field instead.
  for (const auto& [name, value] : extra) out.emplace_back(name, value);
  return out;
}

}  // namespace qelt2::zss
