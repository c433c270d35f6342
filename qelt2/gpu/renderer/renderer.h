#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qelt2/core/guarded.h"
#include "qelt2/gpu/command_encoder.h"
#include "qelt2/gpu/device.h"
#include "qelt2/gpu/image_store.h"
#include "qelt2/gpu/renderer/damage.h"
#include "qelt2/gpu/renderer/frame_geometry.h"
#include "qelt2/gpu/renderer/gpu_batch.h"
#include "qelt2/gpu/renderer/image_textures.h"
#include "qelt2/gpu/renderer/ink.h"
#include "qelt2/gpu/renderer/pipelines.h"
#include "qelt2/gpu/renderer/render_step.h"
#include "qelt2/gpu/renderer/uniform_staging.h"
#include "qelt2/gpu/renderer/uniforms.h"
#include "qelt2/gpu/surface.h"
#include "qelt2/gpu/texture_pool.h"
#include "qelt2/gpu/tile_atlas.h"
#include "qelt2/render/batcher/batcher.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/font_atlas.h"

namespace qelt2::gpu::renderer {

// What a frame drew, for the performance counters; both 0 when the surface failed.
struct FrameCounts {
  std::uint64_t draw_calls = 0;
  std::uint64_t indices = 0;
  bool operator==(const FrameCounts&) const = default;
};

struct AtlasStats {
  std::size_t glyph_count = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t pixel_bytes = 0;
  std::size_t font_bytes = 0;
  std::size_t estimated_bytes = 0;  // glyphs × 48 + pixel bytes + font bytes
  std::uint32_t cursor_x = 0;
  std::uint32_t cursor_y = 0;
  std::uint32_t row_height = 0;
};

// Everything a window's frames need on the GPU: the pipelines, uniform buffers, glyph atlas
// texture, texture pool and the offscreen scene that each frame draws into before the blit.
// The scene keeps the last frame: a frame redraws only what changed since (QELT_SHOW_DAMAGE=1
// outlines that region on the window).
class Renderer {
 public:
  Renderer(Device& device, TextureFormat surface_format, std::uint32_t width, std::uint32_t height,
           std::uint32_t logical_width, std::uint32_t logical_height, const std::optional<std::string>& font_family);
  // With a glyph atlas made beforehand (its font discovery can run while the window opens).
  Renderer(Device& device, TextureFormat surface_format, std::uint32_t width, std::uint32_t height,
           std::uint32_t logical_width, std::uint32_t logical_height,
           std::shared_ptr<Guarded<text::FontAtlas>> font_atlas);

  void resize(Device& device, std::uint32_t width, std::uint32_t height, std::uint32_t logical_width,
              std::uint32_t logical_height);
  void set_upload_mode(std::uint8_t mode, Device& device);
  // Creates the tile atlas once; later calls do nothing. Its texture and "Tile Atlas BG" wait
  // for the first frame that has a tile to upload.
  void init_tile_atlas();

  // Batches the list, uploads what changed, draws the plan into the changed part of the scene
  // and presents it. A new scene's first frame is drawn onto the window too, and presented
  // before the scene is drawn.
  FrameCounts render(Device& device, Surface& surface, const render::display_list::DisplayList& list,
                     std::array<float, 4> clear_color);
  // The next frame redraws the whole scene.
  void redraw_all() { damage_.redraw_all(); }
  // The box around what the last frame redrew of the scene, in physical pixels.
  Ink last_damage() const { return last_damage_.bounds(); }
  // What the last frame redrew, part by part.
  const DamageParts& last_damage_parts() const { return last_damage_; }

  AtlasStats atlas_stats();
  TexturePoolStats texture_pool_stats() const { return texture_pool_.stats(); }

  const std::shared_ptr<Guarded<text::FontAtlas>>& font_atlas() const { return font_atlas_; }
  const std::shared_ptr<Guarded<ImageStore>>& image_store() const { return image_store_; }
  // Absent until `init_tile_atlas`.
  const std::shared_ptr<Guarded<TileAtlas>>& tile_atlas() const { return tile_atlas_; }
  const ImageTextures& image_textures() const { return image_textures_; }
  const Pipelines& pipelines() const { return pipelines_; }
  const TexturePool& texture_pool() const { return texture_pool_; }
  const std::vector<GpuBatch>& draw_batches() const { return draw_batches_; }
  const FrameGeometry& geometry() const { return geometry_; }
  const std::shared_ptr<Texture>& scene_texture() const { return scene_texture_; }
  const std::shared_ptr<Buffer>& uniform_buffer() const { return uniform_buffer_; }
  std::uint8_t upload_mode() const { return upload_mode_; }

 private:
  struct FrameState;
  // The scene under a backdrop blur's region as it was before the region was drawn over it, or
  // its reduced copy, kept from frame to frame: each frame writes what it redrew.
  struct KeptBackdrop {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<TextureView> view;
    std::shared_ptr<BindGroup> bind_group;
  };

  void ensure_scene(Device& device);
  void ensure_tile_texture(Device& device);
  // A glyph atlas texture of the page's top `rows` rows, bound for the text pipeline.
  void make_atlas_texture(Device& device, std::uint32_t rows);
  // Grows the glyph atlas texture to the rows now in use, then writes the changed rows.
  void upload_glyphs(Device& device);
  // Writes the new images and tiles; the damage learns which texels changed.
  void upload_textures(Device& device);
  void upload_uniforms(Device& device, const std::vector<render::batcher::DrawBatch>& batches, float time,
                       std::vector<std::uint32_t>& offsets);
  void upload_batches(Device& device, std::vector<render::batcher::DrawBatch>& batches,
                      const std::vector<std::uint32_t>& offsets, float scale, const Ink& damage);
  void run_plan(Device& device, CommandEncoder& encoder, const std::vector<RenderStep>& plan, const FrameState& frame);
  void run_step(Device& device, CommandEncoder& encoder, const RenderStep& step, const FrameState& frame);
  void run_blur(Device& device, CommandEncoder& encoder, const RenderStep::Blur& blur, const FrameState& frame);
  void draw_pass(CommandEncoder& encoder, const RenderStep::Draw& draw, const FrameState& frame);
  // The kept backdrop of the next pass reading the scene under a backdrop blur's region.
  const KeptBackdrop& next_kept(Device& device);
  // The pass reading the scene under a backdrop blur's region: the kept backdrop takes what the
  // frame redrew there first, and the pass reads from it. Gives the bind group to read.
  const std::shared_ptr<BindGroup>& kept_backdrop(Device& device, CommandEncoder& encoder, const RenderStep::Blur& blur,
                                                  const FrameState& frame);
  // The pass reducing the scene under a backdrop blur's region into the region's kept reduced
  // copy, over the blocks that the frame redrew whole: the others keep what an earlier frame
  // reduced, as nothing under them has changed since.
  void keep_reduced(Device& device, CommandEncoder& encoder, const RenderStep::Blur& blur, const BlurUniforms& block,
                    const FrameState& frame);
  void write_blur_uniforms(Device& device, CommandEncoder& encoder, const BlurUniforms& block);
  bool can_draw_onto_window(const std::vector<RenderStep>& plan, const TextureView& window) const;
  std::shared_ptr<TextureView> target_view(const RenderTarget& target, const FrameState& frame) const;
  void fullscreen(RenderPass& pass, const std::shared_ptr<RenderPipeline>& pipeline);
  // Draws the full-screen quad inside `ink` only, or nothing when it is empty; gives what it covered.
  Ink fullscreen_within(RenderPass& pass, const std::shared_ptr<RenderPipeline>& pipeline, const Ink& ink);
  Ink area_ink(const render::display_list::Rect& area, const FrameState& frame) const;
  void add_ink(const RenderTarget& target, const Ink& ink);
  void write_throughput(Device& device, CommandEncoder& encoder, float time);
  // The scene, or an entry that the frame needs only inside the damage.
  bool damage_bound(const RenderTarget& target) const;
  // The ink a pass may cover on `target`: on a damage-bound target, only the damage.
  Ink within_damage(const RenderTarget& target, const Ink& ink, const FrameState& frame) const;
  // What a pass that clears `target` clears: all of it, or what `within_damage` limits it to.
  std::optional<ScissorRect> clear_area(const RenderTarget& target, const FrameState& frame) const;
  // The part of the scene that differs from what a surface buffer presented `age` frames ago holds.
  Ink changed_since(std::uint32_t age, const Ink& damage) const;
  void outline_damage(CommandEncoder& encoder, const std::shared_ptr<TextureView>& view,
                      const DamageParts& damage) const;
  // Copies onto the window what its buffer lacks of the scene; gives the window's changed box.
  std::optional<ScissorRect> copy_to_window(CommandEncoder& encoder, const std::shared_ptr<TextureView>& window,
                                            std::uint32_t age, const DamageParts& damage);

  TextureFormat surface_format_;
  Pipelines pipelines_;
  render::batcher::Batcher batcher_;
  TexturePool texture_pool_;
  std::vector<GpuBatch> draw_batches_;
  FrameGeometry geometry_;
  // Per texture-pool entry, while a frame's plan runs.
  std::vector<Ink> ink_;
  std::vector<bool> damage_bound_;
  std::shared_ptr<Texture> scene_texture_;
  std::shared_ptr<TextureView> scene_view_;
  std::shared_ptr<BindGroup> scene_bind_group_;
  std::shared_ptr<Sampler> scene_sampler_;
  // One per pass reading the scene, in plan order; which of them the next such pass uses.
  std::vector<KeptBackdrop> kept_backdrops_;
  std::size_t next_backdrop_ = 0;
  bool scene_new_ = false;     // made since the last frame: it holds nothing yet
  bool window_drawn_ = false;  // the window holds a frame drawn onto it, not copied from the scene
  std::chrono::steady_clock::time_point start_time_;
  std::shared_ptr<Buffer> uniform_buffer_;
  std::shared_ptr<BindGroup> uniform_bind_group_;
  std::shared_ptr<Buffer> blur_uniform_buffer_;
  std::shared_ptr<BindGroup> blur_bind_group_;
  std::shared_ptr<Buffer> post_process_uniform_buffer_;
  std::shared_ptr<BindGroup> post_process_bind_group_;
  UniformStaging uniform_staging_;
  std::shared_ptr<Texture> atlas_texture_;
  std::shared_ptr<Sampler> font_sampler_;
  std::shared_ptr<BindGroup> text_bind_group_;
  std::shared_ptr<Guarded<text::FontAtlas>> font_atlas_;
  std::shared_ptr<Guarded<ImageStore>> image_store_;
  ImageTextures image_textures_;
  std::shared_ptr<Guarded<TileAtlas>> tile_atlas_;
  std::shared_ptr<Texture> tile_texture_;
  std::shared_ptr<BindGroup> tile_atlas_bind_group_;
  std::shared_ptr<Buffer> staging_;
  std::shared_ptr<Buffer> throughput_buffer_;
  std::uint32_t width_;
  std::uint32_t height_;
  std::uint32_t logical_width_;
  std::uint32_t logical_height_;
  std::uint8_t upload_mode_ = 0;
  Damage damage_;
  DamageParts last_damage_;
  DamageParts outlined_damage_;
  // Of the frames before this one, newest first.
  std::array<Ink, 3> recent_damage_;
  std::array<float, 4> last_clear_{};
  std::uint64_t atlas_generation_ = 0;
  bool show_damage_ = false;
};

}  // namespace qelt2::gpu::renderer
