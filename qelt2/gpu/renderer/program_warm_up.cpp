/*
 * Issues one complete draw for a batch kind, following the binding order of the renderer's own
 * draw pass: uniforms at group 0 with a dynamic offset, then a texture at group 1 if the kind
 * samples one. The buffers, textures and groups are made for this call alone; only the pipelines
 * and the target come from the caller. The target must have the format the pipelines were created
 * for, and its content is lost to the pass's clear.
 */
#include "qelt2/gpu/renderer/program_warm_up.h"

#include <array>
#include <cstdint>

#include "qelt2/gpu/bytes.h"
#include "qelt2/gpu/command_encoder.h"
#include "qelt2/gpu/renderer/image_textures.h"
#include "qelt2/gpu/renderer/uniforms.h"
#include "qelt2/render/batcher/vertex.h"

namespace qelt2::gpu::renderer {

namespace {

using render::batcher::BatchKind;

// The driver builds separate code for textures whose sides are powers of two; images seldom are.
constexpr std::uint32_t IMAGE_SIDE = 3;

// Returns null for kinds whose pipelines have no second group, and the caller then leaves group 1
// unbound. The text atlas gets no glyphs: only the way it is bound and sampled matters here.
std::shared_ptr<BindGroup> texture_group(Device& device, const Pipelines& pipelines, BatchKind kind) {
  if (kind == BatchKind::Text) {
    return texture_bind_group(device, "Text BG", pipelines.text_layout,
                              device.create_view(device.create_texture(font_atlas_texture(INITIAL_ATLAS_ROWS))),
                              device.create_sampler(font_sampler()));
  }
  if (kind != BatchKind::Image) return nullptr;
  // A local store is enough: the returned group is a shared pointer, taken before `images` is
  // destroyed.
  ImageTextures images(pipelines.image_layout, pipelines.image_sampler);
  // 3 × 3 texels of four bytes, 36 in all, each 255. The id 1 only has to match the lookup below.
  images.upload(device, {1, std::vector<std::uint8_t>(IMAGE_SIDE * IMAGE_SIDE * 4, 255), IMAGE_SIDE, IMAGE_SIDE});
  return images.bind_group(1);
}

}  // namespace

void warm_up_program(Device& device, const Pipelines& pipelines, BatchKind kind,
                     const std::shared_ptr<TextureView>& target) {
  Uniforms uniforms;
  // `target` must not be null, as its size is read here.
  uniforms.resolution[0] = static_cast<float>(target->size.width);
  uniforms.resolution[1] = static_cast<float>(target->size.height);
  const auto uniform_buffer = device.create_buffer_init("Uniform Buffer", BufferUsage::Uniform, bytes_of(uniforms));
  // The bound range is one block, which meets the minimum size set in the uniform layout.
  const auto uniform_group = device.create_bind_group("Uniform BG", pipelines.uniform_layout,
                                                      {{0, BufferBinding{uniform_buffer, 0, sizeof(Uniforms)}}});
  // A 2 × 2 quad with texture coordinates across the full range; vertex fields not listed take
  // their defaults.
  const std::array<render::batcher::Vertex, 4> quad{{{{0, 0}, {0, 0}, {1, 1, 1, 1}},
                                                     {{2, 0}, {1, 0}, {1, 1, 1, 1}},
                                                     {{2, 2}, {1, 1}, {1, 1, 1, 1}},
                                                     {{0, 2}, {0, 1}, {1, 1, 1, 1}}}};
  const std::array<std::uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
  const auto group = texture_group(device, pipelines, kind);
  CommandEncoder encoder("Warm-up Encoder");
  {
    // The block ends the pass's scope before the encoder is finished.
    auto pass = encoder.begin_render_pass("Warm-up Pass", target, ColorValue{0, 0, 0, 1});
    pass.set_pipeline(pipelines.square.of(kind));
    // The uniform layout is dynamic, so an offset is required even for a single block at 0.
    pass.set_bind_group(0, uniform_group, {0});
    if (group) pass.set_bind_group(1, group);
    pass.set_vertex_buffer(device.create_buffer_init("Vertex Buffer", BufferUsage::Vertex, bytes_of(quad)));
    pass.set_index_buffer(device.create_buffer_init("Index Buffer", BufferUsage::Index, bytes_of(indices)));
    pass.draw_indexed(6);
  }
  device.submit(encoder.finish());
}

}  // namespace qelt2::gpu::renderer
