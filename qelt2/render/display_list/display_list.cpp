/*
 * Records painting calls as a flat stream of commands, kept in one list for the bottom level and
 * one list per layer depth. Drawables go through push_drawable, which stamps the clip and the next
 * sequence number, while state changes go straight to append; both end up in the list chosen by
 * depth_. Next to the recorded state commands, the code keeps its own clip and transform stacks,
 * so it can work out clips and effect bounds as calls arrive. Pushes and pops therefore have to
 * nest properly. The sequence counter runs on across layers and restarts at clear().
 */
#include "qelt2/render/display_list/display_list.h"

#include <atomic>
#include <type_traits>
#include <utility>
#include <variant>

#include "qelt2/core/fatal.h"

namespace qelt2::render::display_list {

namespace {

// One atomic counter serves all lists, so two lists cleared on different threads still get
// different numbers. The increment comes before the return, so the first build is 1, and 0 stays
// the value of a list that has not yet been cleared.
std::uint64_t next_build() {
  static std::atomic<std::uint64_t> builds{0};
  return ++builds;
}

}  // namespace

// The call to clear() does more than tidy up: it puts the root entry on the clip stack, without
// which the first drawable would end in the fatal error of current_clip().
DisplayList::DisplayList() {
  commands_.reserve(INITIAL_CAPACITY);
  clear();
}

// Layers, clips or transforms still open are dropped without recording their pops. The viewport
// size is left as it was, so it need not be set again after a clear.
void DisplayList::clear() {
  commands_.clear();
  layers_.clear();
  depth_ = 0;
  clip_stack_.clear();
  // This root entry means "no clip" and must stay at the bottom of the stack, because
  // current_clip() reads the last entry for each drawable.
  clip_stack_.push_back(ClipRect::none());
  saved_clip_stacks_.clear();
  transform_stack_.clear();
  layer_transforms_.clear();
  local_saved_transforms_.clear();
  layer_is_local_.clear();
  transform_ = Transform{};
  sequence_ = 0;
  build_ = next_build();
  texts_.next_frame();
}

// State commands in the span are copied but not applied to this list's clip and transform stacks.
// The span should therefore close whatever it opens, or the stacks would no longer match the
// recorded commands.
void DisplayList::append_recorded(std::span<const DrawCommand> commands) {
  // The copies go directly into commands_, bypassing append(), so with a layer open they would
  // land below the content being painted.
  if (depth_ != 0) fatal("DisplayList: recorded commands appended above the bottom level");
  for (const DrawCommand& command : commands) {
    DrawCommand copy = command;
    std::visit(
        [this](auto& kind) {
          // Renumbering keeps the sequence gapless here: if sequence_ is 7, a recorded rect, clip
          // push and rect become 7, unnumbered and 8. The clip stored in each drawable stays as it
          // was recorded.
          if constexpr (Drawable<std::decay_t<decltype(kind)>>) kind.sequence = sequence_++;
        },
        copy.kind);
    commands_.push_back(std::move(copy));
  }
}

std::size_t DisplayList::layered_commands() const {
  std::size_t count = 0;
  for (const auto& layer : layers_) count += layer.size();
  return count;
}

void DisplayList::set_viewport(float width, float height) {
  viewport_width_ = width;
  viewport_height_ = height;
}

// The reference points into clip_stack_, so it must not be held across a clip or layer push or
// pop, which can move or replace the entries.
const ClipRect& DisplayList::current_clip() const {
  if (clip_stack_.empty()) fatal("DisplayList: drawable pushed with an empty clip stack");
  return clip_stack_.back();
}

// Depth 0 is the bottom list and depth k maps to layers_[k - 1], so whoever changes depth_ decides
// where the following commands land.
void DisplayList::append(DrawCommand command) {
  if (depth_ == 0) {
    commands_.push_back(std::move(command));
    return;
  }
  if (depth_ > layers_.size()) fatal("DisplayList: layer depth beyond the layer lists");
  layers_[depth_ - 1].push_back(std::move(command));
}

void DisplayList::push_rect(const Rect& rect, Gradient gradient, const CornerRadii& radii,
                            std::uint8_t segments) {
  push_drawable(DrawCommand::GradientRect{
      .gradient = std::move(gradient), .rect = rect, .radii = radii, .segments = segments});
}

void DisplayList::push_rounded_rect(const Rect& rect, const Color& color,
                                    const CornerRadii& radii) {
  push_drawable(DrawCommand::RoundedRect{.rect = rect, .fill = color, .radii = radii});
}

void DisplayList::push_rounded_rect_bordered(const Rect& rect, const Color& color,
                                             const CornerRadii& radii, const Border& border) {
  push_drawable(
      DrawCommand::RoundedRect{.rect = rect, .fill = color, .radii = radii, .border = border});
}

void DisplayList::push_outline(const Rect& rect, const Color& color, const CornerRadii& radii,
                               float width, float offset) {
  // The rectangle grows by the gap plus the stroke, so its edge is the outer edge of the outline.
  // With offset 2 and width 1, {50, 50, 100, 20} becomes {47, 47, 106, 26}. The radii are passed
  // on unchanged.
  const float grow = offset + width;
  const Rect grown{rect.x - grow, rect.y - grow, rect.width + 2 * grow, rect.height + 2 * grow};
  push_drawable(
      DrawCommand::Outline{.rect = grown, .color = color, .radii = radii, .width = width});
}

void DisplayList::push_box_shadow(const Rect& rect, const Color& color, const CornerRadii& radii,
                                  float dx, float dy, float blur, bool inset) {
  push_drawable(DrawCommand::BoxShadow{.rect = rect, .color = color, .radii = radii, .dx = dx,
                                       .dy = dy, .blur = blur, .inset = inset});
}

void DisplayList::push_glow(const Rect& rect, const Color& color, const CornerRadii& radii,
                            float dx, float dy, float blur) {
  push_drawable(DrawCommand::Glow{
      .rect = rect, .color = color, .radii = radii, .dx = dx, .dy = dy, .blur = blur});
}

void DisplayList::push_text(std::string_view text, const Rect& box, const Color& color,
                            float font_size) {
  push_text_full(text, box, color, ALIGN_LEFT_MIDDLE, font_size, 0, TextDecoration::None, 400,
                 std::nullopt, TextShadow{});
}

void DisplayList::push_text_centered(std::string_view text, const Rect& box, const Color& color,
                                     float font_size) {
  push_text_full(text, box, color, ALIGN_CENTER_MIDDLE, font_size, 0, TextDecoration::None, 400,
                 std::nullopt, TextShadow{});
}

void DisplayList::push_text_styled(std::string_view text, const Rect& box, const Color& color,
                                   TextAlign align, float font_size, std::uint16_t weight,
                                   TextDecoration decoration, std::optional<std::string_view> family) {
  push_text_full(text, box, color, align, font_size, 0, decoration, weight, family, TextShadow{});
}

void DisplayList::push_text_in_box(std::string_view text, const Rect& box, const Color& color,
                                   TextAlign align, float font_size, TextDecoration decoration,
                                   std::uint16_t weight) {
  push_text_full(text, box, color, align, font_size, 0, decoration, weight, std::nullopt,
                 TextShadow{});
}

// The other text pushes end here with their defaults filled in, so interning happens in one place.
// A missing family stays missing in the command rather than becoming an empty name.
void DisplayList::push_text_full(std::string_view text, const Rect& box, const Color& color,
                                 TextAlign align, float font_size, float letter_spacing,
                                 TextDecoration decoration, std::uint16_t weight,
                                 std::optional<std::string_view> family, const TextShadow& shadow) {
  std::optional<SharedText> shared_family;
  if (family) shared_family = texts_.intern(*family);
  push_drawable(DrawCommand::Text{.text = texts_.intern(text),
                                  .family = std::move(shared_family),
                                  .box = box,
                                  .color = color,
                                  .font_size = font_size,
                                  .letter_spacing = letter_spacing,
                                  .weight = weight,
                                  .decoration = decoration,
                                  .align = align,
                                  .shadow = shadow});
}

// The text is copied into a string owned by the command, so the caller's buffer may go away before
// the list is replayed. Unlike push_text_full, this path does not use the interner.
void DisplayList::push_caret(std::string_view text, std::size_t offset, std::uint32_t weight,
                             const Color& color, float x, float y, float height, float font_size,
                             std::optional<std::string> family) {
  push_drawable(DrawCommand::Caret{.color = color,
                                   .offset = offset,
                                   .family = std::move(family),
                                   .text = std::string(text),
                                   .x = x,
                                   .y = y,
                                   .height = height,
                                   .font_size = font_size,
                                   .weight = weight});
}

void DisplayList::push_selection(std::string_view text, std::size_t start, std::size_t end,
                                 const Color& color, float x, float y, float height,
                                 float font_size, std::uint32_t weight,
                                 std::optional<std::string> family) {
  // A reversed range such as 5 to 2 is dropped like an empty one. Returning before push_drawable
  // also means that no sequence number is used up.
  if (start >= end) return;
  push_drawable(DrawCommand::Selection{.color = color,
                                       .start = start,
                                       .end = end,
                                       .family = std::move(family),
                                       .text = std::string(text),
                                       .x = x,
                                       .y = y,
                                       .height = height,
                                       .font_size = font_size,
                                       .weight = weight});
}

void DisplayList::push_image(const Rect& rect, const Rect& uv, const Color& tint,
                             std::uint32_t texture_id) {
  push_drawable(
      DrawCommand::Image{.rect = rect, .uv = uv, .tint = tint, .texture_id = texture_id});
}

void DisplayList::push_polygon(std::vector<batcher::Vertex> vertices,
                               std::vector<std::uint32_t> indices) {
  // Without vertices any indices would refer to nothing, so they are dropped too.
  if (vertices.empty()) return;
  push_drawable(
      DrawCommand::Polygon{.vertices = std::move(vertices), .indices = std::move(indices)});
}

void DisplayList::push_polyline(std::vector<Point> points, const Color& color, float width) {
  if (points.size() < 2) return;
  push_drawable(DrawCommand::Polyline{.points = std::move(points), .color = color, .width = width});
}

// An effect has neither clip nor sequence number, so it bypasses push_drawable. Its bounds are
// fixed under the transform in force now; transforms pushed later do not alter them.
void DisplayList::push_effect(LayerEffect effect, const Rect& rect) {
  append(DrawCommand{
      DrawCommand::BeginEffect{.effect = std::move(effect), .bounds = transform_.bounds_of(rect)}});
}

void DisplayList::pop_effect() { append(DrawCommand{DrawCommand::EndEffect{}}); }

// The stack and the command hold different things: the stack gets the clip already cut by its
// parent, the command gets the uncut box. Inside a 100 by 100 clip at the origin, a box {80, 80,
// 50, 50} leaves an entry of 20 by 20 but is recorded as 50 by 50.
void DisplayList::push_clip_entry(ClipRect entry, const Rect& box) {
  clip_stack_.push_back(entry);
  append(DrawCommand{DrawCommand::PushClip{box}});
}

void DisplayList::push_clip(const Rect& rect) {
  const Rect box = transform_.bounds_of(rect);
  push_clip_entry(ClipRect::intersect(current_clip(), box), box);
}

void DisplayList::push_clip_rounded(const Rect& rect, const CornerRadii& radii) {
  const Rect box = transform_.bounds_of(rect);
  ClipRect entry = ClipRect::intersect(current_clip(), box);
  // Given radii replace the inherited ones at all four corners, even where they are 0. When none
  // is above 0, the radii that intersect() let through stay. The PushClip command carries the box
  // alone, so the radii reach the stream through the clips stamped on drawables.
  if (radii.any_above(0)) entry.radii = radii;
  push_clip_entry(entry, box);
}

void DisplayList::pop_clip() {
  // The root entry is never popped. A surplus pop leaves the stack alone but is still recorded, as
  // are surplus transform pops.
  if (clip_stack_.size() > 1) clip_stack_.pop_back();
  append(DrawCommand{DrawCommand::PopClip{}});
}

void DisplayList::push_transform(const Transform& matrix) {
  transform_stack_.push_back(transform_);
  // The new matrix applies first and the enclosing one after it: under a translation by (10, 20),
  // a scale by 2 takes (1, 1) to (12, 22). The command carries the bare matrix, because recording
  // the product would apply the outer transform twice on replay.
  transform_ = transform_.then_local(matrix);
  append(DrawCommand{DrawCommand::PushTransform{matrix}});
}

void DisplayList::pop_transform() {
  if (!transform_stack_.empty()) {
    transform_ = transform_stack_.back();
    transform_stack_.pop_back();
  }
  append(DrawCommand{DrawCommand::PopTransform{}});
}

void DisplayList::push_opacity(float factor) { append(DrawCommand{DrawCommand::PushOpacity{factor}}); }

void DisplayList::pop_opacity() { append(DrawCommand{DrawCommand::PopOpacity{}}); }

void DisplayList::push_barrier() { append(DrawCommand{DrawCommand::Barrier{}}); }

// layers_ grows but does not shrink when a layer closes, so a second layer at the same depth
// appends after the first one's content. The clip stack is set aside whole and replaced by a fresh
// root, which frees overlay content from the clips of the level below.
void DisplayList::open_layer() {
  ++depth_;
  while (layers_.size() < depth_) layers_.emplace_back();
  saved_clip_stacks_.push_back(std::move(clip_stack_));
  clip_stack_ = {ClipRect::none()};
}

void DisplayList::push_layer() {
  // Depth has to rise before the transform is appended, or the re-entry command would land in the
  // parent's list.
  open_layer();
  // Every layer list starts at identity in the batcher, so it re-enters the current transform.
  if (!transform_.is_identity()) append(DrawCommand{DrawCommand::PushTransform{transform_}});
  // The opening transform is remembered so that pop_layer() can tell whether a re-entry command
  // needs its matching pop, even if transform_ has changed since.
  layer_transforms_.push_back(transform_);
  layer_is_local_.push_back(false);
}

void DisplayList::push_layer_local() {
  open_layer();
  local_saved_transforms_.push_back(transform_);
  transform_ = Transform{};
  // Identity is noted here because this kind of layer records no re-entry transform, so closing it
  // must not record a pop either.
  layer_transforms_.push_back(Transform{});
  layer_is_local_.push_back(true);
}

// Closes either kind of layer; with nothing open it changes nothing. transform_stack_ is shared by
// all levels, so transforms pushed inside a layer have to be popped before this call.
void DisplayList::pop_layer() {
  if (!layer_transforms_.empty()) {
    const Transform opened_under = layer_transforms_.back();
    layer_transforms_.pop_back();
    if (depth_ > 0) {
      // This comes before the depth is lowered, so that the pop lands in the same list as the push
      // it matches.
      if (!opened_under.is_identity()) append(DrawCommand{DrawCommand::PopTransform{}});
      --depth_;
    }
  } else if (depth_ > 0) {
    --depth_;
  }
  if (!saved_clip_stacks_.empty()) {
    // Restoring the whole stack also discards clips that were left open inside the layer.
    clip_stack_ = std::move(saved_clip_stacks_.back());
    saved_clip_stacks_.pop_back();
  }
  // Only a local layer replaced the transform, so only its close puts the saved one back.
  if (layer_is_local_.empty()) return;
  // The flag keeps the stacks in step: closing a plain layer nested in a local one must leave the
  // local layer's saved transform in place for its own close.
  const bool was_local = layer_is_local_.back();
  layer_is_local_.pop_back();
  if (was_local && !local_saved_transforms_.empty()) {
    transform_ = local_saved_transforms_.back();
    local_saved_transforms_.pop_back();
  }
}

}  // namespace qelt2::render::display_list
