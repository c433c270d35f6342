#include "qelt2/gpu/renderer/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace qelt2::gpu::renderer {

namespace {

using render::display_list::LayerEffect;

// Where a post-process input comes from.
enum Arg : std::uint8_t { Z, ONE, HALF, A1, A2, A3, A4, A5, A6, A7 };

struct ParamRow {
  std::uint8_t kind;
  float effect_type;
  Arg intensity;
  std::array<Arg, 4> params;
  std::array<Arg, 4> params2;
};

constexpr std::array<Arg, 4> NONE4{Z, Z, Z, Z};

constexpr ParamRow PARAM_ROWS[] = {
    {5, 0, A1, NONE4, NONE4},
    {6, 1, A1, NONE4, NONE4},
    {7, 2, A1, NONE4, NONE4},
    {8, 3, ONE, {A1, A2, A3, Z}, NONE4},
    {9, 4, A1, NONE4, NONE4},
    {10, 5, A1, NONE4, NONE4},
    {11, 6, ONE, {A1, Z, Z, Z}, NONE4},
    {12, 7, A1, NONE4, NONE4},
    {13, 8, ONE, {A1, Z, Z, Z}, NONE4},
    {14, 10, ONE, {A1, A2, Z, Z}, NONE4},
    {15, 9, A2, {A1, Z, Z, Z}, NONE4},
    {16, 11, ONE, {A1, A2, Z, Z}, NONE4},
    {17, 12, A1, NONE4, NONE4},
    {18, 13, A1, {A2, Z, Z, Z}, NONE4},
    {19, 14, A1, NONE4, NONE4},
    {20, 15, ONE, {HALF, HALF, A1, A2}, NONE4},
    {21, 16, ONE, {HALF, HALF, A1, A2}, NONE4},
    {22, 17, ONE, {A1, A2, A3, Z}, {A5, A6, A7, Z}},
    {23, 18, ONE, {A1, A2, A3, Z}, {A5, A6, A7, Z}},
    {24, 19, ONE, {A1, A2, A3, A4}, NONE4},
    {25, 20, ONE, {A1, A2, Z, Z}, NONE4},
    {27, 21, A1, NONE4, NONE4},
    {28, 22, ONE, {A1, A2, A3, Z}, NONE4},
    {29, 23, A1, {A2, A3, A4, Z}, NONE4},
    {30, 24, ONE, {A1, A2, Z, Z}, NONE4},
    {31, 25, A2, {A1, Z, Z, Z}, NONE4},
    {32, 26, A1, {A2, Z, Z, Z}, NONE4},
};

float arg(const LayerEffect& e, Arg a) {
  switch (a) {
    case Z: return 0;
    case ONE: return 1;
    case HALF: return 0.5f;
    case A1: return e.a1;
    case A2: return e.a2;
    case A3: return e.a3;
    case A4: return e.a4;
    case A5: return e.a5;
    case A6: return e.a6;
    case A7: return e.a7;
  }
  return 0;
}

std::array<float, 4> args(const LayerEffect& e, const std::array<Arg, 4>& sources) {
  return {arg(e, sources[0]), arg(e, sources[1]), arg(e, sources[2]), arg(e, sources[3])};
}

// How often a backdrop's side is halved before its blur: never while the blur is narrow enough
// for the reduction's blockiness to show, once from 12 pixels, twice from 24.
int backdrop_halvings(float radius) {
  if (radius >= 24) return 2;
  return radius >= 12 ? 1 : 0;
}

// How far, in pixels of the reduced copy, its blur and the enlargement after it read around
// the region: the taps of both blur passes and a texel of linear filtering each.
float reduced_margin(float radius) { return 2 * (std::ceil(std::fmin(radius, 32.0f)) + 1) + 1; }

render::display_list::Rect grown(const render::display_list::Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

bool colours_each_pixel_alone(float effect_type) { return keeps_pixels_local(effect_type) && !moves_pixels(effect_type); }

// Builds the steps of one region; `c` is the entry holding the region's current texture.
class Expansion {
 public:
  Expansion(const AcquireEntry& acquire, std::vector<RenderStep>& steps, float time,
            const render::display_list::Rect& bounds)
      : acquire_(acquire), steps_(steps), time_(time), bounds_(bounds) {}

  // Two passes through a scratch entry, leaving the result in `entry`.
  void blur_in_place(std::size_t entry, std::array<float, 2> first, std::array<float, 2> second, float radius) {
    const std::size_t scratch = acquire_();
    steps_.push_back({RenderStep::Blur{radius, entry, scratch, first}});
    steps_.push_back({RenderStep::Blur{radius, scratch, entry, second}});
  }

  void blur_along_axes(std::size_t entry, float radius) {
    blur_in_place(entry, {1, 0}, {0, 1}, radius);
  }

  void directional_blur(std::size_t entry, float angle, float radius) {
    blur_in_place(entry, {std::cos(angle), std::sin(angle)}, {-std::sin(angle), std::cos(angle)},
                  radius);
  }

  // Runs the program into a new entry and returns it.
  std::size_t post_process(std::size_t source, const PostProcessParams& p, std::vector<PostProcessParams> then = {}) {
    const std::size_t destination = acquire_();
    push_post_process(source, p, std::move(then), RenderTarget::layer(destination), false);
    return destination;
  }

  // Runs the program straight onto the region's parent: the result is composited as it is made.
  void post_process_onto(std::size_t source, const PostProcessParams& p, RenderTarget target,
                         std::vector<PostProcessParams> then = {}) {
    push_post_process(source, p, std::move(then), target, true);
  }

  // Only the part under the region is composited, so only that part is blurred, read straight
  // from the scene. A wide blur runs on a copy reduced to a half or a quarter in one pass: its
  // blur passes then touch a quarter or a sixteenth of the pixels, and the copy's lost detail
  // is what the blur takes away anyway. The reduced copy is the one kept from frame to frame.
  // Returns the entry holding the blurred backdrop and the share of its texture it fills.
  std::pair<std::size_t, float> backdrop(float radius) {
    const int halvings = backdrop_halvings(radius);
    const float scale = std::ldexp(1.0f, -halvings);
    const bool reduces = halvings > 0;
    if (reduces) {
      const render::display_list::Rect around = grown(bounds_, reduced_margin(radius * scale) / scale);
      steps_.push_back({RenderStep::Blur{0, 0, 0, {}, around, {}, 1, scale, true}});
    }
    // Compositing enlarges a reduced copy: its linear filtering reads a texel past the region's edge.
    const render::display_list::Rect area = reduces ? grown(bounds_, 1 / scale) : bounds_;
    const std::size_t across = acquire_();
    const std::size_t result = acquire_();
    steps_.push_back({RenderStep::Blur{radius * scale, 0, across, {1, 0}, area, {0, 1}, scale, scale, !reduces,
                                       reduces ? 0 : backdrop_reach(radius), reduces}});
    steps_.push_back({RenderStep::Blur{radius * scale, across, result, {0, 1}, area, {}, scale, scale}});
    return {result, scale};
  }

  // Applies a list's members in order to `entry` and composites the result onto `target`; a last
  // post-process pass draws straight onto it.
  void apply_list(std::size_t entry, const std::vector<LayerEffect>& members, RenderTarget target) {
    const std::vector<ListPass> passes = list_passes(members);
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const ListPass& pass = passes[i];
      if (!pass.blur) {
        if (i + 1 == passes.size()) return post_process_onto(entry, pass.post, target, pass.then);
        entry = post_process(entry, pass.post, pass.then);
      } else if (pass.blur->kind == LayerEffect::DIRECTIONAL_BLUR) {
        directional_blur(entry, pass.blur->a1, pass.blur->a2);
      } else {
        blur_along_axes(entry, pass.blur->a1);
      }
    }
    composite(entry, target);
  }

  void composite(std::size_t source, RenderTarget target) { steps_.push_back({RenderStep::Composite{source, target}}); }

  void push(RenderStep step) { steps_.push_back(std::move(step)); }

 private:
  // One pass of a list: a blur member's, or a post-process with the colour changes of each pixel
  // alone that follow it in the same pass.
  struct ListPass {
    const LayerEffect* blur = nullptr;
    PostProcessParams post{};
    std::vector<PostProcessParams> then{};
  };

  static std::vector<ListPass> list_passes(const std::vector<LayerEffect>& members) {
    std::vector<ListPass> passes;
    for (const LayerEffect& member : members) {
      switch (member.kind) {
        case LayerEffect::BLUR:
        case LayerEffect::BACKDROP_BLUR:
        case LayerEffect::GLOW:
        case LayerEffect::DIRECTIONAL_BLUR: passes.push_back({&member}); break;
        default:
          if (const auto p = post_process_params(member)) {
            if (!passes.empty() && joins(passes.back(), *p)) {
              passes.back().then.push_back(*p);
            } else {
              passes.push_back({nullptr, *p});
            }
          }
          break;
      }
    }
    return passes;
  }

  // Both are colour changes of each pixel alone and the pass has room for another stage.
  static bool joins(const ListPass& pass, const PostProcessParams& p) {
    return !pass.blur && colours_each_pixel_alone(pass.post.effect_type) && colours_each_pixel_alone(p.effect_type) &&
           pass.then.size() < RenderStep::PostProcess::MAX_THEN;
  }

  void push_post_process(std::size_t source, const PostProcessParams& p, std::vector<PostProcessParams> then,
                         RenderTarget target, bool composites) {
    steps_.push_back({RenderStep::PostProcess{p.effect_type,
                                              p.intensity,
                                              time_,
                                              source,
                                              target,
                                              p.params,
                                              p.params2,
                                              {bounds_.x, bounds_.y, bounds_.width, bounds_.height},
                                              std::move(then),
                                              composites}});
  }

  const AcquireEntry& acquire_;
  std::vector<RenderStep>& steps_;
  float time_;
  render::display_list::Rect bounds_;
};

}  // namespace

std::optional<PostProcessParams> post_process_params(const LayerEffect& effect) {
  for (const ParamRow& row : PARAM_ROWS) {
    if (row.kind != effect.kind) continue;
    return PostProcessParams{args(effect, row.params), row.effect_type, arg(effect, row.intensity),
                             args(effect, row.params2)};
  }
  return std::nullopt;
}

bool moves_pixels(float effect_type) {
  static constexpr int MOVING[] = {6, 10, 13, 15, 16, 20, 21, 24};
  const int type = static_cast<int>(effect_type);
  return std::find(std::begin(MOVING), std::end(MOVING), type) != std::end(MOVING);
}

bool keeps_pixels_local(float effect_type) {
  static constexpr int LOCAL[] = {0, 1, 2, 3, 4, 5, 9, 11, 17, 18, 19, 22};
  const int type = static_cast<int>(effect_type);
  return std::find(std::begin(LOCAL), std::end(LOCAL), type) != std::end(LOCAL);
}

float blur_spread(float radius) { return 2 * (std::ceil(std::fmin(std::fmax(radius, 0.0f), 32.0f)) + 2); }

std::uint32_t backdrop_block(float radius) { return 1u << backdrop_halvings(radius); }

float backdrop_reach(float radius) {
  const int halvings = backdrop_halvings(radius);
  const float scale = std::ldexp(1.0f, -halvings);
  // Each of the two passes reads along its own axis only: its taps and the texel that linear
  // filtering mixes in. A pixel of the result thus reads a box as wide as one pass reads.
  const float taps = std::ceil(std::fmin(std::fmax(radius * scale, 0.0f), 32.0f)) + 1;
  if (halvings == 0) return taps;
  // On a reduced copy, enlarging it reads a texel more each side, and a texel averages a block.
  return (taps + 2) / scale;
}

void expand_backdrop_blur(float radius, const render::display_list::Rect& bounds, RenderTarget target,
                          const AcquireEntry& acquire, std::vector<RenderStep>& steps) {
  Expansion expansion(acquire, steps, 0, bounds);
  const auto [backdrop, scale] = expansion.backdrop(radius);
  expansion.push({RenderStep::CompositeBounded{backdrop, {bounds.x, bounds.y, bounds.width, bounds.height}, target,
                                               scale}});
}

void expand_effect(const EffectRegion& region, float time, const AcquireEntry& acquire,
                   std::vector<RenderStep>& steps) {
  const LayerEffect& effect = region.effect;
  const std::size_t entry = region.entry;
  const auto& b = region.bounds;
  Expansion expansion(acquire, steps, time, b);
  switch (effect.kind) {
    case LayerEffect::BLUR:
      expansion.blur_along_axes(entry, effect.a1);
      break;
    case LayerEffect::DIRECTIONAL_BLUR:
      expansion.directional_blur(entry, effect.a1, effect.a2);
      break;
    case LayerEffect::GLOW:
      expansion.blur_along_axes(entry, effect.a1);
      expansion.push({RenderStep::CompositeAdditive{entry, region.parent}});
      return;
    case LayerEffect::LIST: expansion.apply_list(entry, effect.list, region.parent); return;
    default:
      if (const auto p = post_process_params(effect)) {
        expansion.post_process_onto(entry, *p, region.parent);
        return;
      }
      break;
  }
  expansion.composite(entry, region.parent);
}

}  // namespace qelt2::gpu::renderer
