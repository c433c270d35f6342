#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "qelt2/render/display_list/geometry.h"

namespace qelt2::gpu::renderer {

// The post-process program's inputs for one effect.
struct PostProcessParams {
  std::array<float, 4> params{};
  float effect_type = 0;
  float intensity = 0;
  std::array<float, 4> params2{};
  bool operator==(const PostProcessParams&) const = default;
};

// Where a step draws: the scene texture, or a texture-pool entry.
struct RenderTarget {
  bool to_layer = false;
  std::size_t entry = 0;
  bool operator==(const RenderTarget&) const = default;

  static constexpr RenderTarget scene() { return {}; }
  static constexpr RenderTarget layer(std::size_t entry) { return {true, entry}; }
};

// One step of a frame plan, run in list order.
struct RenderStep {
  struct Draw {
    bool clear = false;
    std::size_t first = 0;
    std::size_t end = 0;  // exclusive
    std::array<double, 4> clear_color{};
    RenderTarget target;
    bool operator==(const Draw&) const = default;
  };
  struct Blur {
    float radius = 0;
    std::size_t source = 0;
    std::size_t destination = 0;
    std::array<float, 2> direction{};
    // Logical pixels: only the result inside is used (none: all of it), widened by the blur's
    // reach along `area_reach`, the direction of the pass that reads this one's result. The
    // passes after one with an area read only what it wrote: it leaves the rest uncleared.
    std::optional<render::display_list::Rect> area{};
    std::array<float, 2> area_reach{};
    // The share of each side of its texture that the source's and the destination's image
    // fill: below 1 the pass works on a reduced copy in the texture's top left corner. A
    // smaller destination share reduces the source (a mean of each block, no taps).
    float source_scale = 1;
    float scale = 1;
    // The source is the scene texture, not `source`. The scene under the region is kept from
    // frame to frame as it was before the region was drawn over it, so a frame that redraws part
    // of it reads the rest from there. A pass that reduces it writes the region's kept reduced
    // copy instead of `destination`: then only the copy is kept.
    bool from_scene = false;
    // From the scene, not reducing it: how far, in logical pixels, the passes after it read
    // around a pixel of the region.
    float reads_around = 0;
    bool from_kept = false;  // the source is the region's kept reduced copy, not `source`
    bool operator==(const Blur&) const = default;
  };
  struct PostProcess {
    float effect_type = 0;
    float intensity = 0;
    float time = 0;  // seconds
    std::size_t source = 0;
    // A new entry, cleared first; or, with `composites`, the region's parent, over which the
    // result is blended as a composite of that entry would blend it: one pass less.
    RenderTarget target;
    std::array<float, 4> params{};
    std::array<float, 4> params2{};
    std::array<float, 4> bounds{};  // logical pixels
    // Colour changes of each pixel alone applied after the first in the same pass, in order, at
    // most `MAX_THEN`: one pass instead of one each.
    std::vector<PostProcessParams> then{};
    bool composites = false;
    static constexpr std::size_t MAX_THEN = 3;
    bool operator==(const PostProcess&) const = default;
  };
  struct Composite {
    std::size_t source = 0;
    RenderTarget target;
    bool operator==(const Composite&) const = default;
  };
  struct CompositeAdditive {
    std::size_t source = 0;
    RenderTarget target;
    bool operator==(const CompositeAdditive&) const = default;
  };
  struct CompositeBounded {
    std::size_t source = 0;
    std::array<float, 4> bounds{};  // logical pixels
    RenderTarget target;
    float source_scale = 1;  // a reduced source is enlarged as it is drawn
    bool operator==(const CompositeBounded&) const = default;
  };
  std::variant<Draw, Blur, PostProcess, Composite, CompositeAdditive, CompositeBounded> value;
  bool operator==(const RenderStep&) const = default;
};

}  // namespace qelt2::gpu::renderer
