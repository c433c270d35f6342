/*
 * Parses filter text into effects of a numeric kind with up to six parameters, blends and compares
 * lists of them, and converts them to the renderer's layer effects. Two tables drive this: one
 * maps a function name to its kind and argument form, the other gives each kind its neutral
 * values, parameter count and renderer kind. Text is split into calls, each call is looked up and
 * read by its form, and the results may be interpolated before they are turned into a chain for
 * one region. Calls that fail to read become the invalid kind and are left out of parsed lists.
 */
#include "qelt2/effects/effect.h"

#include <algorithm>
#include <span>
#include <string>

#include "qelt2/core/hex.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/core/split.h"
#include "qelt2/core/unicode.h"

namespace qelt2::effects {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// How the arguments of a function read into parameters.
enum class Form : std::uint8_t {
  Amount,         // p1
  Negated,        // p1 = -amount
  TwoNumbers,     // p1, p2, both required
  NumberOptional, // p1, p2 defaulted
  AngleOptional,  // p1, p2 in degrees defaulted
  AngleAmount,    // p1 angle, p2 amount, both required
  ThreeNumbers,   // p1..p3
  TwoColors,      // p1..p3, p4..p6
  OneColor,       // p1..p3, p4 = 1
  ColorOrAmount,  // p1..p3 colour, p4 amount
};

struct FunctionName {
  std::string_view name;
  std::uint32_t kind;
  Form form;
  float second = 0;  // default of an optional second argument
};

// Several names may share a kind: "pinch" is "bulge" with the amount negated, and "zoom-blur" and
// "radial-blur" are the same effect. The kind is an index into kKinds, so a new kind needs an
// entry there at the same position.
constexpr FunctionName kFunctions[] = {
    {"blur", 0, Form::Amount},
    {"grayscale", 1, Form::Amount},
    {"sepia", 2, Form::Amount},
    {"invert", 3, Form::Amount},
    {"brightness", 4, Form::Amount},
    {"contrast", 5, Form::Amount},
    {"hue-rotate", 6, Form::Amount},
    {"saturate", 7, Form::Amount},
    {"pixelate", 8, Form::Amount},
    {"edge-detect", 9, Form::Amount},
    {"chromatic-aberration", 10, Form::Amount},
    {"wave", 11, Form::TwoNumbers},
    {"crt", 12, Form::Amount},
    {"vignette", 13, Form::Amount},
    {"noise", 14, Form::Amount},
    {"glitch", 15, Form::Amount},
    {"dissolve", 16, Form::Amount},
    {"swirl", 17, Form::NumberOptional, 0.5f},
    {"bulge", 18, Form::Amount},
    {"pinch", 18, Form::Negated},
    {"gradient-map", 19, Form::TwoColors},
    {"duotone", 20, Form::TwoColors},
    {"silhouette", 21, Form::OneColor},
    {"heat-haze", 22, Form::NumberOptional, 1},
    {"directional-blur", 23, Form::AngleAmount},
    {"motion-blur", 24, Form::AngleAmount},
    {"zoom-blur", 25, Form::Amount},
    {"radial-blur", 25, Form::Amount},
    {"color-grade", 26, Form::ThreeNumbers},
    {"hologram", 27, Form::ColorOrAmount},
    {"x-ray", 27, Form::ColorOrAmount},
    {"refraction", 28, Form::NumberOptional, 1.33f},
    {"lens-flare", 29, Form::NumberOptional, 1},
    {"mask-reveal", 30, Form::AngleOptional, 0},
};

// Per kind: neutral parameters, how many parameters the kind uses, and the renderer's kind.
struct KindInfo {
  // Values at which a missing effect starts or ends when lists of different length are blended,
  // such as 1 for brightness and 0 for blur.
  std::array<float, 6> neutral;
  std::uint8_t used;
  std::uint8_t post_kind;
};

// Position is the kind, so entries cannot be reordered on their own. Neutral values not written
// out are zero.
constexpr KindInfo kKinds[31] = {
    {{0}, 1, 1},          {{0}, 1, 5},          {{0}, 1, 6},          {{0}, 1, 7},
    {{1}, 1, 9},          {{1}, 1, 10},         {{0}, 1, 8},          {{1}, 1, 8},
    {{1}, 1, 11},         {{0}, 1, 12},         {{0}, 1, 13},         {{0, 0}, 2, 14},
    {{0}, 1, 15},         {{0}, 1, 16},         {{0}, 1, 17},         {{0}, 1, 18},
    {{0}, 1, 19},         {{0, 0}, 2, 20},      {{0}, 1, 21},         {{0, 0, 0, 1, 1, 1}, 6, 22},
    {{0, 0, 0, 1, 1, 1}, 6, 23}, {{0, 0, 0, 1}, 4, 24}, {{0, 0}, 2, 25}, {{0, 0}, 2, 26},
    {{0, 0}, 2, 26},      {{0}, 1, 27},         {{0, 1, 1}, 3, 28},   {{0, 0, 0, 0}, 4, 29},
    {{0, 1}, 2, 30},      {{0.8f, 0}, 2, 31},   {{0, 0}, 2, 32},
};

// Effect::INVALID equals the table's length, so it gives null here; growing the table means moving
// that constant too.
const KindInfo* info_of(std::uint32_t kind) { return kind < std::size(kKinds) ? &kKinds[kind] : nullptr; }

bool is_comma(char c) { return c == ','; }

Effect invalid() { return {}; }

// Reads `count` numbers from the pieces; missing pieces beyond `required` take `fallback`.
bool read_numbers(std::span<const std::string_view> pieces, std::size_t required, std::size_t count,
                  float fallback, float* out) {
  // Only an absent piece takes the fallback; a piece that is present but malformed fails the whole
  // call. Output may be partly written by then, so callers must discard it on failure.
  for (std::size_t i = 0; i < count; ++i) {
    if (i >= pieces.size()) {
      if (i < required) return false;
      out[i] = fallback;
      continue;
    }
    const auto value = parse_number_or_percent(pieces[i]);
    if (!value) return false;
    out[i] = *value;
  }
  return true;
}

bool read_color(std::string_view text, float* out) {
  const auto color = parse_effect_color(text);
  if (!color) return false;
  std::copy(color->begin(), color->end(), out);
  return true;
}

bool read_color_or_amount(std::span<const std::string_view> pieces, float* p) {
  if (pieces.empty()) return false;
  // The colour is tried first and writes nothing when it fails. "#ff0000" alone gives 1, 0, 0 with
  // amount 1, while "0.5" alone gives the default colour 0, 1, 0.5 with amount 0.5.
  if (read_color(pieces[0], p)) {
    p[3] = 1;
    return pieces.size() < 2 || read_numbers(pieces.subspan(1), 1, 1, 0, p + 3);
  }
  p[0] = 0;
  p[1] = 1;
  p[2] = 0.5f;
  return read_numbers(pieces, 1, 1, 0, p + 3);
}

bool read_arguments(const FunctionName& function, std::string_view args, float* p) {
  const auto pieces = split_outside_brackets(args, is_comma, "", "");
  switch (function.form) {
    // The whole argument text is read as a single number here, not the first of the
    // comma-separated pieces.
    case Form::Amount: return read_numbers(std::span(&args, 1), 1, 1, 0, p);
    case Form::Negated:
      if (!read_numbers(std::span(&args, 1), 1, 1, 0, p)) return false;
      p[0] = -p[0];
      return true;
    case Form::TwoNumbers: return read_numbers(pieces, 2, 2, 0, p);
    case Form::NumberOptional: return read_numbers(pieces, 1, 2, function.second, p);
    case Form::AngleOptional:
      if (!read_numbers(pieces, 1, 2, function.second, p)) return false;
      // The angle is the second parameter in this form and the first in AngleAmount. The table's
      // default passes through the conversion too, so it is written in degrees.
      p[1] *= kRadiansPerDegree;
      return true;
    case Form::AngleAmount:
      if (!read_numbers(pieces, 2, 2, 0, p)) return false;
      p[0] *= kRadiansPerDegree;
      return true;
    case Form::ThreeNumbers: return read_numbers(pieces, 3, 3, 0, p);
    case Form::TwoColors: return pieces.size() >= 2 && read_color(pieces[0], p) && read_color(pieces[1], p + 3);
    case Form::OneColor:
      // The fourth parameter is not read from the text; it is set here because the kind uses four.
      p[3] = 1;
      return read_color(args, p);
    case Form::ColorOrAmount: return read_color_or_amount(pieces, p);
  }
  return false;
}

Effect lerp_to_neutral(const Effect& effect, bool fade_in, float t) {
  // The table entry is dereferenced unchecked, so the kind must be a valid one; parse_effects
  // returns no others.
  Effect neutral{effect.kind, info_of(effect.kind)->neutral};
  return fade_in ? Effect::lerp(neutral, effect, t) : Effect::lerp(effect, neutral, t);
}

}  // namespace

std::optional<float> parse_number_or_percent(std::string_view text) {
  text = unicode::trim(text);
  if (text.ends_with('%')) {
    const auto value = parse_finite_f32(text.substr(0, text.size() - 1));
    if (!value) return std::nullopt;
    return *value / 100.0f;
  }
  // Units are dropped without conversion: "4px" gives 4 and "90deg" gives 90. Turning degrees into
  // radians is left to the argument form, and "hue-rotate", read as a plain amount, stays in
  // degrees.
  if (text.ends_with("px")) {
    text.remove_suffix(2);
  } else if (text.ends_with("deg")) {
    text.remove_suffix(3);
  }
  return parse_finite_f32(text);
}

std::optional<std::array<float, 3>> parse_effect_color(std::string_view text) {
  text = unicode::trim(text);
  while (text.starts_with('#')) text.remove_prefix(1);
  // Short forms such as "#fff" do not read, as two digits are needed for each channel. A pair "80"
  // is 128, giving about 0.502.
  if (text.size() < 6) return std::nullopt;
  std::array<float, 3> color{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto high = hex_digit_value(text[2 * i]);
    const auto low = hex_digit_value(text[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    color[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return color;
}

Effect Effect::parse(std::string_view text) {
  text = unicode::trim(text);
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos) return invalid();
  const std::string_view name = unicode::trim(text.substr(0, open));
  // A missing closing bracket is accepted, and all trailing ones are stripped, so "blur(4px" and
  // "blur(4px)" read alike.
  std::string_view args = text.substr(open + 1);
  while (args.ends_with(')')) args.remove_suffix(1);
  args = unicode::trim(args);
  for (const FunctionName& function : kFunctions) {
    if (function.name != name) continue;
    Effect effect{function.kind, {}};
    // Parameters are written straight into the new effect; on failure it is replaced as a whole,
    // so partial values do not escape.
    return read_arguments(function, args, effect.p.data()) ? effect : invalid();
  }
  return invalid();
}

// Collects characters into a word and hands it to Effect::parse when the outermost bracket closes.
// A call still open at the end of the text is dropped.
std::vector<Effect> parse_effects(std::string_view text) {
  text = unicode::trim(text);
  std::vector<Effect> effects;
  std::string word;
  std::size_t depth = 0;
  for (char c : text) {
    if (c == '(') {
      word.push_back(c);
      ++depth;
    } else if (c == ')') {
      word.push_back(c);
      if (depth == 1) {
        const Effect effect = Effect::parse(word);
        if (effect.kind != Effect::INVALID) effects.push_back(effect);
        word.clear();
        depth = 0;
      } else if (depth > 1) {
        --depth;
      }
    } else if ((c == ' ' || c == '\t') && depth == 0) {
      // Outside brackets a space or tab discards the word: "none blur(4px)" yields just the blur,
      // and "blur (4px)" loses its name and is skipped. Inside brackets spaces are kept as part of
      // the arguments.
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  return effects;
}

Effect Effect::lerp(const Effect& a, const Effect& b, float t) {
  if (a.kind != b.kind || !info_of(a.kind)) return invalid();
  Effect out{a.kind, {}};
  for (std::size_t i = 0; i < out.p.size(); ++i) out.p[i] = a.p[i] + (b.p[i] - a.p[i]) * t;
  return out;
}

std::vector<Effect> Effect::lerp_list(const std::vector<Effect>& a, const std::vector<Effect>& b, float t) {
  std::vector<Effect> out;
  out.reserve(std::max(a.size(), b.size()));
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i >= a.size()) {
      // With the left list empty, "brightness(3)" on the right and t at 0.25, the result is 1 + (3
      // - 1) * 0.25 = 1.5.
      out.push_back(lerp_to_neutral(b[i], true, t));
    } else if (i >= b.size()) {
      out.push_back(lerp_to_neutral(a[i], false, t));
    } else if (a[i].kind != b[i].kind) {
      // Different kinds have no common parameters to blend, so the position switches at the
      // halfway point; t of exactly 0.5 takes the right side.
      out.push_back(t < 0.5f ? a[i] : b[i]);
    } else {
      out.push_back(lerp(a[i], b[i], t));
    }
  }
  return out;
}

bool Effect::list_eq(const std::vector<Effect>& a, const std::vector<Effect>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind) return false;
    const KindInfo* info = info_of(a[i].kind);
    // Parameters beyond the used count do not affect equality; a kind outside the table compares
    // all six. The comparison is exact, without a tolerance.
    const std::size_t used = info ? info->used : a[i].p.size();
    for (std::size_t k = 0; k < used; ++k) {
      if (a[i].p[k] != b[i].p[k]) return false;
    }
  }
  return true;
}

render::display_list::LayerEffect Effect::to_post_process(const Effect& effect) {
  const auto& p = effect.p;
  std::vector<float> args;
  switch (effect.kind) {
    // Kinds 6 and 7 share one renderer kind and differ in the slot they fill: "hue-rotate(90)"
    // gives 0.25, 1, 1 and "saturate(2)" gives 0, 2, 1.
    case 6: args = {p[0] / 360.0f, 1, 1}; break;
    case 7: args = {0, p[0], 1}; break;
    case 12: args = {2, p[0]}; break;
    case 13: args = {p[0], 0.3f}; break;
    case 15: args = {p[0], 8}; break;
    case 18: args = {p[0], 0.5f}; break;
    // A 1 goes between the two colours, so the second colour starts at the fifth slot.
    case 19: case 20: args = {p[0], p[1], p[2], 1, p[3], p[4], p[5]}; break;
    // The amount moves ahead of the colour: parameters 0, 1, 0.5, 0.5 become 0.5, 0, 1, 0.5, 1.
    case 27: args = {p[3], p[0], p[1], p[2], 1}; break;
    default: {
      const KindInfo* info = info_of(effect.kind);
      // Kinds outside the table leave here with a default layer effect; the kinds handled above
      // are all in it, so the lookup after the switch cannot be null.
      if (!info) return {};
      args.assign(p.begin(), p.begin() + info->used);
    }
  }
  render::display_list::LayerEffect out;
  out.kind = info_of(effect.kind)->post_kind;
  float* slots[] = {&out.a1, &out.a2, &out.a3, &out.a4, &out.a5, &out.a6, &out.a7};
  // Slots without an argument keep the layer effect's own defaults.
  for (std::size_t i = 0; i < args.size() && i < std::size(slots); ++i) *slots[i] = args[i];
  return out;
}

std::vector<render::display_list::LayerEffect> Effect::post_process_chain(const std::vector<Effect>& effects) {
  std::vector<render::display_list::LayerEffect> chain;
  for (const Effect& effect : effects) {
    auto post = to_post_process(effect);
    if (!post.is_noop()) chain.push_back(std::move(post));
  }
  return chain;
}

render::display_list::LayerEffect Effect::region_of_chain(std::vector<render::display_list::LayerEffect> chain) {
  if (chain.empty()) return {};
  // The chain is taken by value, so its elements can be moved out instead of copied.
  if (chain.size() == 1) return std::move(chain.front());
  return {.kind = render::display_list::LayerEffect::LIST, .list = std::move(chain)};
}

render::display_list::LayerEffect Effect::region_of(const std::vector<Effect>& effects) {
  return region_of_chain(post_process_chain(effects));
}

}  // namespace qelt2::effects
