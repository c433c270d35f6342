/*
 * Maps a property name to the way its values are interpolated, by a linear search through a
 * constant table. In `AnimValue::from_style_value` the kind decides how keyword text is parsed,
 * while colours, lengths and numbers that are already typed do not consult it.
 */
#include "qelt2/zss/anim_property.h"

#include <utility>

namespace qelt2::zss {

namespace {

// No name occurs twice, so the order has no effect on the result. A new entry also makes keyword
// text for that property parse as the given kind, so the kind must suit the syntax of its values.
constexpr std::pair<std::string_view, AnimKind> kAnimatable[] = {
    {"color", AnimKind::Color},           {"background", AnimKind::Color},
    {"background-color", AnimKind::Color}, {"border-color", AnimKind::Color},
    {"accent-color", AnimKind::Color},     {"outline-color", AnimKind::Color},
    {"color-tint", AnimKind::Color},       {"gap", AnimKind::Scalar},
    {"width", AnimKind::Scalar},           {"height", AnimKind::Scalar},
    {"min-width", AnimKind::Scalar},       {"max-width", AnimKind::Scalar},
    {"min-height", AnimKind::Scalar},      {"max-height", AnimKind::Scalar},
    {"margin", AnimKind::Scalar},          {"margin-top", AnimKind::Scalar},
    {"margin-right", AnimKind::Scalar},    {"margin-bottom", AnimKind::Scalar},
    {"margin-left", AnimKind::Scalar},     {"padding", AnimKind::Scalar},
    {"padding-top", AnimKind::Scalar},     {"padding-right", AnimKind::Scalar},
    {"padding-bottom", AnimKind::Scalar},  {"padding-left", AnimKind::Scalar},
    {"border-width", AnimKind::Scalar},    {"border-radius", AnimKind::Scalar},
    {"outline-width", AnimKind::Scalar},   {"outline-offset", AnimKind::Scalar},
    {"opacity", AnimKind::Scalar},         {"font-size", AnimKind::Scalar},
    {"icon-size", AnimKind::Scalar},       {"letter-spacing", AnimKind::Scalar},
    {"rotate", AnimKind::Scalar},          {"scale", AnimKind::Scalar},
    {"scale-x", AnimKind::Scalar},         {"scale-y", AnimKind::Scalar},
    {"translate-x", AnimKind::Scalar},     {"translate-y", AnimKind::Scalar},
    {"noise", AnimKind::Scalar},           {"vignette", AnimKind::Scalar},
    {"box-shadow", AnimKind::Shadow},      {"glow", AnimKind::Shadow},
    {"filter", AnimKind::Filter},          {"backdrop-filter", AnimKind::Filter},
};

}  // namespace

// The match is exact and case-sensitive: `color` gives Color, whereas `Color`, `z-index` and an
// empty name run through the table and give None.
AnimKind anim_property_id(std::string_view property) {
  for (const auto& [name, kind] : kAnimatable) {
    if (name == property) return kind;
  }
  return AnimKind::None;
}

}  // namespace qelt2::zss
