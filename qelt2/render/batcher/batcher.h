#pragma once

#include <cmath>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "qelt2/core/gradient.h"
#include "qelt2/core/saturating.h"
#include "qelt2/render/batcher/batch_key.h"
#include "qelt2/render/batcher/batch_spares.h"
#include "qelt2/render/batcher/draw_batch.h"
#include "qelt2/render/batcher/kept_build.h"
#include "qelt2/render/batcher/occlusion.h"
#include "qelt2/render/batcher/paint_state.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/text_batching.h"

namespace qelt2::render::batcher {

// Turns a finished display list into GPU draw batches. Commands that share a key (kind,
// texture, clip) merge into one batch wherever they lie; the pending batches are flushed, in a
// fixed order of kinds, at clips, barriers, effects, shadows and the end of each list. A flushed
// batch joins the one before it when their keys match. Commands that leave nothing visible
// (`Occlusion`) keep their place in the batching but add no geometry. The batches of the
// commands that start the list as they started the last build's are copied from it (`KeptBuild`).
class Batcher {
 public:
  Batcher();

  // The list is only read; the atlas, locked by the caller for the whole build, serves text,
  // carets and selections. When the atlas page starts over during the build, the list is
  // batched once more, so that no quad points into the dropped page.
  std::vector<DrawBatch> build(const display_list::DisplayList& list, text::FontAtlas& atlas);

  void set_scale_factor(float scale_factor) { scale_factor_ = scale_factor; }
  float scale_factor() const { return scale_factor_; }
  // The logical size of the scene the list is drawn into first; 0 × 0 (the default) keeps
  // every box as geometry.
  void set_scene_size(float width, float height) { scene_size_ = {width, height}; }
  // What the scene is to be cleared to instead of the last build's first box, which covered
  // all of it and was left out.
  const std::optional<qelt2::Color>& background() const { return background_; }
  std::size_t cached_glyph_runs() const { return glyph_runs_.size(); }
  // How many commands at the start of the list the last build copied from the build before.
  std::size_t copied_commands() const { return kept_.copied_commands(); }
  // Where the batches of a build go back when they are dropped, to be filled again.
  const std::shared_ptr<BatchSpares>& spares() const { return spares_; }

 private:
  using Color = qelt2::Color;
  using Rect = display_list::Rect;
  using CornerRadii = display_list::CornerRadii;
  using ClipRect = display_list::ClipRect;
  using DrawCommand = display_list::DrawCommand;

  // Where a batch's quads lie, after the transform: left, top, right, bottom.
  struct Box {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    Box united(const Box& o) const {
      return {nan_min(x0, o.x0), nan_min(y0, o.y0), nan_max(x1, o.x1), nan_max(y1, o.y1)};
    }
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  struct PendingBatch {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Box box;  // of the quads only; kept for the kinds drawn after the shapes
  };
  // Corner values of a quad, top-left, top-right, bottom-right, bottom-left.
  struct Quad {
    std::array<display_list::Point, 4> corners;  // before the transform
    display_list::Point uv0{0, 0};
    display_list::Point uv1{1, 1};
    std::array<Color, 4> colors;  // before the opacity
    std::array<float, 4> data{};
    std::array<float, 4> data2{};
  };

  void add_lists(const display_list::DisplayList& list, text::FontAtlas& atlas);
  void add_commands(std::span<const DrawCommand> commands, text::FontAtlas& atlas, bool first);
  // Copies what the last build gave for the commands the list starts with alike; the index of
  // the first command still to batch.
  std::size_t copy_kept_start(std::span<const DrawCommand> commands, text::FontAtlas& atlas);
  KeptBuild::Setting setting(const text::FontAtlas& atlas) const;
  void keep_copied_runs(std::span<const DrawCommand> commands, text::FontAtlas& atlas);
  void add_command(const DrawCommand& command, text::FontAtlas& atlas);
  void batch_for(BatchKind kind, std::optional<std::uint32_t> texture, const ClipRect& clip);
  void flush();
  void emit_flushed(const BatchKey& key, PendingBatch& pending);
  // Appends to the last batch when it has `key`; false when it has another key or no room.
  bool join_last(const BatchKey& key, const PendingBatch& pending);
  PendingBatch& current();
  std::optional<std::size_t> find_pending(const BatchKey& key) const;

  // Geometry writers; all go to the current batch.
  void emit_quad(const Quad& quad);
  Box mapped_box(const Quad& quad) const;
  // Whether a pending batch of a kind drawn after the shapes lies under `box`.
  bool covers_later_kinds(const Box& box) const;
  // The quad of a rect drawn by the rect program, grown for anti-aliased rounded edges.
  Quad rounded_quad(const Rect& rect, const CornerRadii& radii, const Color& color) const;
  void add_rect(const Rect& rect, const Color& color, const CornerRadii& radii,
                const Color& border_color, float border_width);
  Quad shadow_quad(const Rect& rect, const Color& color, const CornerRadii& radii, float blur, float dx,
                   float dy) const;
  void add_gradient_strip(const Rect& strip, float whole_width, float whole_height,
                          const Color& first, const Color& second, const CornerRadii& radii,
                          display_list::Point uv0, display_list::Point uv1, bool horizontal);

  // One per command kind that emits geometry.
  void add(const DrawCommand::RoundedRect& c);
  void add(const DrawCommand::Outline& c);
  void add(const DrawCommand::BoxShadow& c);
  void add(const DrawCommand::Glow& c);
  void add(const DrawCommand::Image& c);
  void add(const DrawCommand::Polygon& c);
  void add(const DrawCommand::Polyline& c);
  void add(const DrawCommand::GradientRect& c);
  void add_linear_gradient(const DrawCommand::GradientRect& c, float angle,
                           std::span<const ResolvedGradientStop> stops);
  void add_gradient_grid(const DrawCommand::GradientRect& c, std::span<const ResolvedGradientStop> stops,
                         const std::function<float(float, float)>& t_at);
  void emit_gradient_quad(const Rect& quad, float whole_width, float whole_height,
                          const std::array<Color, 4>& colors, const CornerRadii& radii,
                          display_list::Point uv0, display_list::Point uv1);
  void add(const DrawCommand::Text& c, text::FontAtlas& atlas);
  void add(const DrawCommand::Caret& c, text::FontAtlas& atlas);
  void add(const DrawCommand::Selection& c, text::FontAtlas& atlas);
  void add_glyph(const text::GlyphSprite& sprite);
  void add_text_rect(const text::TextRect& rect);

  display_list::Point map(display_list::Point p) const;
  Color faded(const Color& color) const;
  std::array<float, 4> scaled(const CornerRadii& radii) const;

  std::vector<DrawBatch> batches_;
  PaintState paint_;
  Occlusion occlusion_;
  KeptBuild kept_;
  std::optional<qelt2::Color> background_;
  display_list::Point scene_size_{0, 0};
  bool hide_geometry_ = false;  // the command being added leaves nothing visible
  std::optional<std::size_t> current_;  // index into pending_, absent after a flush
  // Pending batches in order of first use, so that keys the flush sort ties keep paint order.
  std::vector<BatchKey> pending_keys_;
  std::vector<PendingBatch> pending_;
  std::unordered_map<BatchKey, std::size_t, BatchKeyHash> pending_index_;
  std::vector<std::size_t> flush_order_;
  // Vertex counts per key of the previous build and of this one.
  std::unordered_map<BatchKey, std::size_t, BatchKeyHash> size_hints_;
  std::unordered_map<BatchKey, std::size_t, BatchKeyHash> next_size_hints_;
  std::shared_ptr<BatchSpares> spares_ = std::make_shared<BatchSpares>();
  text::GlyphRunCache glyph_runs_;
  text::TextGeometry text_geometry_;  // one text command's glyphs, storage kept across commands
  std::uint64_t frame_ = 0;
  float scale_factor_ = 1;
};

}  // namespace qelt2::render::batcher
