/*
 * Builds an Animation from a style's animation properties and samples it over time.
 * update_from_style merges the shorthand with the longhands, which take precedence, and copies the
 * steps of the named keyframes. The owner then moves elapsed on with advance. progress turns
 * elapsed into a position within the current iteration, according to delay, direction and fill
 * mode, passes it through the timing function and mixes the two steps around the result. Times are
 * held in seconds, while the style's duration and delay getters give milliseconds.
 */
#include "qelt2/zss/keyframe_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "qelt2/core/ascii.h"
#include "qelt2/core/keyword_table.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/core/saturating.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"
#include "qelt2/zss/computed_style.h"

namespace qelt2::zss {

namespace {

constexpr float kInfinite = std::numeric_limits<float>::infinity();
// A floor above zero, because direction_progress and is_running divide by the duration.
constexpr float kMinDuration = 0.001f;

template <class E>
using Keyword = KeywordOf<E>;

// Keywords compare after ASCII lower-casing.
template <class E, std::size_t N>
std::optional<E> keyword_of(const Keyword<E> (&table)[N], std::string_view text) {
  return lookup_keyword(table, ascii_lower(text));
}

constexpr Keyword<AnimationDirection> kDirections[] = {{"normal", AnimationDirection::Normal},
                                                       {"reverse", AnimationDirection::Reverse},
                                                       {"alternate", AnimationDirection::Alternate},
                                                       {"alternate-reverse", AnimationDirection::AlternateReverse}};
constexpr Keyword<FillMode> kFillModes[] = {
    {"none", FillMode::None}, {"forwards", FillMode::Forwards}, {"backwards", FillMode::Backwards}, {"both", FillMode::Both}};
constexpr Keyword<PlayState> kPlayStates[] = {{"running", PlayState::Running}, {"paused", PlayState::Paused}};

constexpr std::string_view kTimingWords[] = {"ease",        "linear",   "ease-in",   "ease-out",
                                             "ease-in-out", "step-end", "step-start"};

// A count that does not read as a count plays once.
float sane_count(float count) { return std::isnan(count) ? 1.0f : count; }

std::optional<float> number(std::string_view text) {
  const auto value = parse_f32(text);
  return value ? std::optional(*value) : std::nullopt;
}

// What the "animation" shorthand sets; only its first comma-separated animation counts.
struct Shorthand {
  bool present = false;
  std::optional<std::string> name;
  std::optional<float> duration;
  std::optional<float> delay;
  std::optional<float> iteration_count;
  std::optional<animation::Easing> timing_function;
  std::optional<AnimationDirection> direction;
  std::optional<PlayState> play_state;
  std::optional<FillMode> fill_mode;

  // The first branch that fits takes the token, so the order matters: times come before counts,
  // and a name is the last resort. A keyframes block called "paused" therefore cannot be named
  // through the shorthand, since the word is taken as a play state.
  void classify(std::string_view token) {
    present = true;
    const std::string lower = ascii_lower(token);
    const std::string_view t = lower;
    std::optional<float> time;
    // "ms" has to be tested before "s", as 300ms ends in both. A word such as "pulses" also ends
    // in s, but the rest is no number, so time stays empty and the later branches get the token.
    if (t.ends_with("ms")) {
      if (const auto ms = number(t.substr(0, t.size() - 2))) time = *ms / 1000.0f;
    } else if (t.ends_with('s')) {
      time = number(t.substr(0, t.size() - 1));
    }
    if (time) {
      // The first time is the duration and the second the delay, with negative delays raised to 0.
      // A third is recognised and dropped, so "1s 2s 3s" keeps a delay of 2.
      if (!duration) {
        duration = time;
      } else if (!delay) {
        delay = std::fmax(*time, 0.0f);
      }
    } else if (t == "infinite") {
      iteration_count = kInfinite;
    } else if (const auto count = number(t)) {
      iteration_count = sane_count(*count);
    } else if (is_timing_word(t)) {
      timing_function = animation::Easing::parse(token);
    } else if (const auto d = keyword_of(kDirections, t)) {
      direction = d;
    } else if (const auto p = keyword_of(kPlayStates, t)) {
      play_state = p;
    } else if (t == "none") {
      // "none" is both a name and a fill mode. Before any name it is the name, which makes
      // update_from_style build nothing; after one, as in "fade none", it is the fill mode.
      if (name) {
        fill_mode = FillMode::None;
      } else {
        name = "none";
      }
    } else if (const auto f = keyword_of(kFillModes, t)) {
      fill_mode = f;
    } else if (!name) {
      // The name keeps the case of the text, unlike the keywords. Once it is set, further unknown
      // words are ignored.
      name = std::string(token);
    }
  }

  // Matches whole words or the opening of a function. Another easing word, such as "ease-in-sine",
  // is not recognised here and goes on to be tried as a name.
  static bool is_timing_word(std::string_view t) {
    return std::find(std::begin(kTimingWords), std::end(kTimingWords), t) != std::end(kTimingWords) ||
           t.starts_with("steps(") || (t.size() >= 13 && t.starts_with("cubic-bezier("));
  }

  // Splits at whitespace outside parentheses, so "steps(2, end) 1s" gives two tokens and the comma
  // inside the function does not end the animation.
  static Shorthand read(std::string_view text) {
    Shorthand out;
    std::size_t depth = 0;
    std::size_t start = 0;
    const auto flush = [&](std::size_t end) {
      // Empty pieces are skipped, so leading, trailing and repeated spaces produce no tokens.
      if (end > start) out.classify(text.substr(start, end - start));
    };
    for (std::size_t i = 0; i < text.size();) {
      std::size_t next = i;
      // decode_at moves next past the whole code point, so i and start stay on character
      // boundaries.
      const char32_t c = utf8::decode_at(text, next);
      if (c == '(') {
        ++depth;
      } else if (c == ')') {
        // A stray closing parenthesis is ignored; the unsigned depth would otherwise wrap and hide
        // all later separators.
        if (depth > 0) --depth;
      } else if (depth == 0 && c == ',') {
        flush(i);
        return out;
      } else if (depth == 0 && unicode::is_whitespace(c)) {
        flush(i);
        start = next;
      }
      i = next;
    }
    flush(text.size());
    return out;
  }
};

bool is_odd(float k) { return std::fmod(k, 2.0f) == 1.0f; }

bool plays_forward(AnimationDirection direction) {
  return direction == AnimationDirection::Normal || direction == AnimationDirection::Alternate;
}

// The progress handed to the timing function, or none where nothing is shown.
std::optional<float> direction_progress(const Animation& a) {
  // Still waiting for the delay. Backwards and Both already show the first frame, which is
  // progress 1 when the first iteration plays in reverse.
  if (a.delay > a.elapsed) {
    if (a.fill_mode != FillMode::Backwards && a.fill_mode != FillMode::Both) return std::nullopt;
    return plays_forward(a.direction) ? 0.0f : 1.0f;
  }
  const float u = (a.elapsed - a.delay) / a.duration;
  if (u >= a.iteration_count) {
    if (a.fill_mode != FillMode::Forwards && a.fill_mode != FillMode::Both) return std::nullopt;
    // Index of the last iteration, counted from 0. With a count of 2 it is 1, which is odd, so
    // Alternate ends on a backward run and holds 0.
    const float last = std::isfinite(a.iteration_count) ? std::fmax(std::ceil(a.iteration_count) - 1, 0.0f) : 0.0f;
    const bool even = !is_odd(last);
    switch (a.direction) {
      case AnimationDirection::Normal: return 1.0f;
      case AnimationDirection::Reverse: return 0.0f;
      case AnimationDirection::Alternate: return even ? 1.0f : 0.0f;
      case AnimationDirection::AlternateReverse: return even ? 0.0f : 1.0f;
    }
  }
  float k = std::floor(u);
  float f = u - std::trunc(u);
  // A whole number of iterations belongs to the end of the one just finished. At u = 1 this gives
  // k = 0 and f = 1; without it the sample would jump to the start of the next iteration. u = 0 is
  // left alone, as nothing has been played yet.
  if (u > 0 && f == 0) {
    f = 1;
    k = std::fmax(k - 1, 0.0f);
  }
  switch (a.direction) {
    case AnimationDirection::Normal: return f;
    case AnimationDirection::Reverse: return 1 - f;
    // Odd iterations run backward: u = 1.25 has k = 1 and f = 0.25, which gives 0.75.
    case AnimationDirection::Alternate: return is_odd(k) ? 1 - f : f;
    case AnimationDirection::AlternateReverse: return is_odd(k) ? f : 1 - f;
  }
  return f;
}

float iteration_count_of(std::string_view text) {
  if (ascii_lower(text) == "infinite") return kInfinite;
  return sane_count(number(text).value_or(1.0f));
}

}  // namespace

std::optional<AnimationDirection> parse_animation_direction(std::string_view text) {
  return keyword_of(kDirections, text);
}
std::optional<FillMode> parse_fill_mode(std::string_view text) { return keyword_of(kFillModes, text); }
std::optional<PlayState> parse_play_state(std::string_view text) { return keyword_of(kPlayStates, text); }

std::optional<Animation> Animation::update_from_style(const ComputedStyle& style, const StyleSheet& sheet) {
  const auto shorthand_text = style.keyword("animation");
  const Shorthand shorthand = shorthand_text ? Shorthand::read(*shorthand_text) : Shorthand{};
  std::optional<std::string> name;
  // The longhand hides the shorthand's name, even when it is "none" or has no keyframes.
  if (const auto longhand = style.animation_name()) {
    name = std::string(*longhand);
  } else if (shorthand.present) {
    name = shorthand.name;
  }
  if (!name || *name == "none") return std::nullopt;
  const auto keyframes = sheet.keyframes.find(*name);
  if (keyframes == sheet.keyframes.end()) return std::nullopt;

  Animation a;
  a.name = *name;
  a.steps = keyframes->second.steps;
  a.duration = shorthand.duration.value_or(1.0f);
  if (const auto ms = style.animation_duration()) a.duration = static_cast<float>(*ms) / 1000.0f;
  a.timing_function = shorthand.timing_function.value_or(animation::Easing{});
  if (const auto text = style.animation_timing_function()) a.timing_function = animation::Easing::parse(*text);
  a.iteration_count = shorthand.iteration_count.value_or(1.0f);
  // A longhand count replaces the shorthand's even when it cannot be read; it then counts as 1.
  if (const auto text = style.animation_iteration_count()) a.iteration_count = iteration_count_of(*text);
  a.delay = shorthand.delay.value_or(0.0f);
  if (const auto ms = style.animation_delay()) a.delay = static_cast<float>(*ms) / 1000.0f;
  // An unknown keyword gives an empty result, just like a missing longhand, so the value falls
  // back to the shorthand and then to the default. "animation: fade 1s alternate" with a direction
  // of "sideways" stays alternate.
  const auto longhand_keyword = [&](auto parse, std::optional<std::string_view> text) {
    return text ? parse(*text) : std::nullopt;
  };
  a.direction = longhand_keyword(parse_animation_direction, style.animation_direction())
                    .value_or(shorthand.direction.value_or(AnimationDirection::Normal));
  a.fill_mode = longhand_keyword(parse_fill_mode, style.animation_fill_mode())
                    .value_or(shorthand.fill_mode.value_or(FillMode::None));
  a.play_state = longhand_keyword(parse_play_state, style.animation_play_state())
                     .value_or(shorthand.play_state.value_or(PlayState::Running));
  // Written so that NaN ends up at the minimum too, since any comparison with it is false.
  a.duration = a.duration > kMinDuration ? a.duration : kMinDuration;
  return a;
}

VisualStyle Animation::progress() const {
  VisualStyle out;
  const auto p = direction_progress(*this);
  if (!p || steps.empty()) return out;
  const float e = timing_function.apply(*p);
  std::size_t i = 0;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    // Finds the last step at or before e, which relies on the steps being sorted by offset. If e
    // lies before the first step, i stays 0.
    if (steps[k].offset <= e) i = k;
  }
  const KeyframeStep& from = steps[i];
  // Past the last step there is nothing to mix with, so its values are held.
  const bool held = i + 1 >= steps.size();
  const KeyframeStep& to = held ? from : steps[i + 1];
  float local = 0;
  if (!held) {
    const float span = to.offset - from.offset;
    // With steps at 0 and 0.5, e = 0.25 gives 0.5. The clamp holds the first step's values while e
    // is below its offset, and a zero span must not be divided by.
    local = span == 0 ? 1.0f : std::clamp((e - from.offset) / span, 0.0f, 1.0f);
  }
  // The views point into the keys of the steps' declarations, which do not change during the call.
  // The set joins both steps' properties without duplicates.
  std::set<std::string_view> names;
  for (const auto& [name, value] : from.declarations) names.insert(name);
  for (const auto& [name, value] : to.declarations) names.insert(name);
  const auto read = [](const KeyframeStep& step, std::string_view name) {
    const auto it = step.declarations.find(std::string(name));
    return it == step.declarations.end() ? AnimValue() : AnimValue::from_style_value(it->second, name);
  };
  for (std::string_view name : names) {
    const AnimValue a = read(from, name);
    const AnimValue b = read(to, name);
    if (a.is_none() && b.is_none()) continue;
    // A property found in one of the two steps is used as it is over the whole segment, not mixed
    // with anything.
    AnimValue value = a.is_none() ? b : (b.is_none() ? a : AnimValue::lerp(a, b, local));
    if (!value.is_none()) out.apply_value(name, std::move(value));
  }
  return out;
}

// The delay counts as running, because the played time is held at 0. With delay 1, duration 1 and
// count 2 the animation runs until elapsed reaches 3.
bool Animation::is_running() const { return std::fmax(elapsed - delay, 0.0f) / duration < iteration_count; }

void Animation::advance(float dt) {
  if (play_state != PlayState::Paused) elapsed += dt;
}

}  // namespace qelt2::zss
