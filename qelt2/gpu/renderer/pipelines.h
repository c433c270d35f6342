#pragma once

#include <map>
#include <memory>
#include <vector>

#include "qelt2/gpu/device.h"
#include "qelt2/render/batcher/batch_kind.h"
#include "qelt2/render/display_list/clip_rect.h"

namespace qelt2::gpu::renderer {

// The pipelines that draw geometry batches, one for each batch kind.
struct GeometryPipelines {
  std::shared_ptr<RenderPipeline> rect;
  std::shared_ptr<RenderPipeline> text;
  std::shared_ptr<RenderPipeline> glow_shadow;
  std::shared_ptr<RenderPipeline> inner_shadow;
  std::shared_ptr<RenderPipeline> line;
  std::shared_ptr<RenderPipeline> image;

  const std::shared_ptr<RenderPipeline>& of(render::batcher::BatchKind kind) const;
};

// The bind group layouts, samplers, full-screen quad and pipelines of a renderer, built in the
// renderer's creation order for one target format.
struct Pipelines {
  static Pipelines create(Device& device, TextureFormat format);

  std::shared_ptr<BindGroupLayout> uniform_layout;
  std::shared_ptr<BindGroupLayout> text_layout;
  std::shared_ptr<BindGroupLayout> texture_pool_layout;
  std::shared_ptr<BindGroupLayout> image_layout;
  std::shared_ptr<BindGroupLayout> blur_uniform_layout;
  std::shared_ptr<BindGroupLayout> post_process_uniform_layout;
  std::shared_ptr<Sampler> texture_pool_sampler;
  std::shared_ptr<Sampler> image_sampler;
  std::shared_ptr<Buffer> fullscreen_vertices;
  std::shared_ptr<Buffer> fullscreen_indices;

  // With the rounded clip.
  GeometryPipelines geometry;
  // The same programs without it, made last: for batches whose clip has no rounded corner.
  GeometryPipelines square;
  std::shared_ptr<RenderPipeline> blur;
  std::shared_ptr<RenderPipeline> reduce;
  std::shared_ptr<RenderPipeline> enlarge;  // a reduced blur result composited at full size
  std::shared_ptr<RenderPipeline> blit;
  std::shared_ptr<RenderPipeline> glow_blit;

  TextureFormat format{};
  std::map<std::vector<int>, std::shared_ptr<RenderPipeline>> post_process_by_types;

  // The post-process pipeline applying effect types in order, made at the sequence's first use:
  // a program per sequence runs only those effects' code, where one program for all evaluated
  // every effect's branch at every pixel on a software rasteriser.
  const std::shared_ptr<RenderPipeline>& post_process(Device& device, const std::vector<int>& effect_types);

  // The pipeline of a batch of `kind` under `clip`.
  const std::shared_ptr<RenderPipeline>& geometry_for(render::batcher::BatchKind kind,
                                                      const render::display_list::ClipRect& clip) const;
};

// A layout of a filterable texture at binding 0 and its sampler at binding 1.
std::shared_ptr<BindGroupLayout> texture_layout(Device& device, std::string label);

// A bind group of a view at binding 0 and a sampler at binding 1 under a texture layout.
std::shared_ptr<BindGroup> texture_bind_group(Device& device, std::string label,
                                              const std::shared_ptr<BindGroupLayout>& layout,
                                              const std::shared_ptr<TextureView>& view,
                                              const std::shared_ptr<Sampler>& sampler);

// Clamp-to-edge, linear magnification and minification: every sampler of the renderer.
SamplerDescriptor clamp_linear_sampler(std::string label, FilterMode mipmap_filter);

// A first screen's glyphs fit in a few shelves; a whole page's texture costs 16 MB at once.
inline constexpr std::uint32_t INITIAL_ATLAS_ROWS = 256;

// The glyph atlas's texture with `rows` rows, and the sampler that text draws it with.
TextureDescriptor font_atlas_texture(std::uint32_t rows);
SamplerDescriptor font_sampler();

}  // namespace qelt2::gpu::renderer
