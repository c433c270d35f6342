#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/render/batcher/paint_state.h"
#include "qelt2/render/display_list/draw_command.h"

namespace qelt2::render::batcher {

// Which commands of one list leave nothing visible, so that their geometry need not be drawn:
// boxes of alpha 0 throughout, commands wholly outside their clip, and commands that a later
// box of the same effect scope paints over with full opacity before anything else is drawn on
// top of them. Only a square box of opaque fill and border, axis-aligned and under a clip
// without rounded corners, covers. Texts and carets are never hidden.
class Occlusion {
 public:
  // `start` is the transform and opacity the list begins with. `scene` is the logical size of
  // the target when the list is the first drawn into it (0 × 0 otherwise): its first visible
  // command, when it is a borderless covering box over all of the scene, becomes the colour the
  // scene is cleared to.
  void scan(std::span<const display_list::DrawCommand> commands, const PaintState& start, display_list::Point scene);

  bool hidden(std::size_t index) const { return index < hidden_.size() && hidden_[index]; }
  const std::vector<bool>& hidden_flags() const { return hidden_; }
  // The clear colour taken from the list's first box; that box is hidden too.
  const std::optional<Color>& background() const { return background_; }

  // Left, top, right, bottom in logical pixels, after the transform.
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool empty() const { return !(x0 < x1 && y0 < y1); }
    float area() const { return (x1 - x0) * (y1 - y0); }
  };

 private:
  // What the forward pass learns of one command.
  struct Entry {
    std::optional<Box> bounds;  // where it can put pixels, within its clip; absent: unknown
    std::optional<Box> covers;  // where it paints every pixel opaque
    const display_list::ClipRect* clip = nullptr;
    std::uint32_t group = 0;  // commands of one group may be drawn out of order by kind
    std::uint32_t scope = 0;  // effect regions do not see through each other
    bool drawable = false;
    bool after_shapes = false;  // drawn after the shapes of its group
    bool invisible = false;
    bool background = false;  // covers with one colour
  };
  struct Cover {
    Box box;
    const display_list::ClipRect* clip;
    std::uint32_t group;
  };

  void read(std::span<const display_list::DrawCommand> commands, const PaintState& start);
  void find_covered();
  bool covered(const Entry& entry) const;
  void add_cover(const Entry& entry);
  void take_background(std::span<const display_list::DrawCommand> commands, display_list::Point scene);

  std::vector<Entry> entries_;
  std::vector<Cover> covers_;  // the largest covers after the command being looked at
  std::vector<bool> hidden_;
  std::optional<Color> background_;
};

}  // namespace qelt2::render::batcher
