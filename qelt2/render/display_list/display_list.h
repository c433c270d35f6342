#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/render/display_list/draw_command.h"
#include "qelt2/render/display_list/text_interner.h"

namespace qelt2::render::display_list {

// What widgets paint into each frame. Drawable commands get a copy of the current clip and a
// sequence number; transforms are recorded as commands and replayed by the batcher, only clips
// and effect bounds are taken through the transform here. Layers are overlay levels: all
// content opened at depth k shares one list, drawn after every shallower one.
class DisplayList {
 public:
  static constexpr std::size_t INITIAL_CAPACITY = 1024;

  DisplayList();

  // Drops every command and resets the painter's state, keeping the storage; call before the
  // first push.
  void clear();
  void set_viewport(float width, float height);

  void push_rect(const Rect& rect, Gradient gradient, const CornerRadii& radii,
                 std::uint8_t segments = 0);
  void push_rounded_rect(const Rect& rect, const Color& color, const CornerRadii& radii);
  void push_rounded_rect_bordered(const Rect& rect, const Color& color, const CornerRadii& radii,
                                  const Border& border);
  void push_outline(const Rect& rect, const Color& color, const CornerRadii& radii, float width,
                    float offset);
  void push_box_shadow(const Rect& rect, const Color& color, const CornerRadii& radii, float dx,
                       float dy, float blur, bool inset);
  void push_glow(const Rect& rect, const Color& color, const CornerRadii& radii, float dx,
                 float dy, float blur);

  void push_text(std::string_view text, const Rect& box, const Color& color, float font_size);
  void push_text_centered(std::string_view text, const Rect& box, const Color& color,
                          float font_size);
  void push_text_styled(std::string_view text, const Rect& box, const Color& color,
                        TextAlign align, float font_size, std::uint16_t weight,
                        TextDecoration decoration, std::optional<std::string_view> family);
  void push_text_in_box(std::string_view text, const Rect& box, const Color& color,
                        TextAlign align, float font_size, TextDecoration decoration,
                        std::uint16_t weight);
  void push_text_full(std::string_view text, const Rect& box, const Color& color, TextAlign align,
                      float font_size, float letter_spacing, TextDecoration decoration,
                      std::uint16_t weight, std::optional<std::string_view> family,
                      const TextShadow& shadow);
  void push_caret(std::string_view text, std::size_t offset, std::uint32_t weight,
                  const Color& color, float x, float y, float height, float font_size,
                  std::optional<std::string> family);
  // Measured with the face the text is drawn with: its weight and family.
  void push_selection(std::string_view text, std::size_t start, std::size_t end,
                      const Color& color, float x, float y, float height, float font_size,
                      std::uint32_t weight = 400, std::optional<std::string> family = std::nullopt);

  void push_image(const Rect& rect, const Rect& uv, const Color& tint, std::uint32_t texture_id);
  void push_polygon(std::vector<batcher::Vertex> vertices, std::vector<std::uint32_t> indices);
  void push_polyline(std::vector<Point> points, const Color& color, float width);
  void push_effect(LayerEffect effect, const Rect& rect);
  void pop_effect();

  void push_clip(const Rect& rect);
  void push_clip_rounded(const Rect& rect, const CornerRadii& radii);
  void pop_clip();
  void push_transform(const Transform& matrix);
  void pop_transform();
  void push_opacity(float factor);
  void pop_opacity();
  void push_barrier();
  void push_layer();
  void push_layer_local();
  void pop_layer();

  // Appends commands recorded into another list under the same clip and transform, on the
  // bottom level, each drawable numbered in this list's sequence.
  void append_recorded(std::span<const DrawCommand> commands);

  // Appends a drawable command built by a painter (e.g. a rect with side borders), stamping
  // the current clip and sequence number as every push does.
  template <Drawable T>
  void push_drawable(T command) {
    command.clip = current_clip();
    command.sequence = sequence_++;
    append(DrawCommand{std::move(command)});
  }

  std::span<const DrawCommand> commands() const { return commands_; }
  // Entry k holds what was pushed while k + 1 layers were open.
  std::span<const std::vector<DrawCommand>> layers() const { return layers_; }
  std::size_t depth() const { return depth_; }
  const Transform& transform() const { return transform_; }
  const ClipRect& current_clip() const;
  std::size_t clip_depth() const { return clip_stack_.size(); }
  std::uint32_t sequence() const { return sequence_; }
  // Names what was pushed since the last clear, unlike any other list's or clear's.
  std::uint64_t build() const { return build_; }
  // The commands of every level above the bottom one.
  std::size_t layered_commands() const;
  float viewport_width() const { return viewport_width_; }
  float viewport_height() const { return viewport_height_; }

 private:
  void append(DrawCommand command);
  void push_clip_entry(ClipRect entry, const Rect& box);
  void open_layer();

  std::vector<DrawCommand> commands_;
  std::vector<std::vector<DrawCommand>> layers_;
  std::vector<ClipRect> clip_stack_;
  std::vector<std::vector<ClipRect>> saved_clip_stacks_;
  std::vector<Transform> transform_stack_;
  std::vector<Transform> layer_transforms_;
  std::vector<Transform> local_saved_transforms_;
  std::vector<bool> layer_is_local_;
  std::size_t depth_ = 0;
  Transform transform_;
  float viewport_width_ = 0;
  float viewport_height_ = 0;
  std::uint32_t sequence_ = 0;
  std::uint64_t build_ = 0;
  // Texts and families painted again share last frame's buffers.
  TextInterner texts_;
};

}  // namespace qelt2::render::display_list
