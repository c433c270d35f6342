/*
 * Sets up the GPU objects a renderer keeps between frames and replaces those that depend on the
 * surface size. The constructor makes the pipelines first, because the texture pool, the image
 * textures and the bind groups are built from their layouts. A resize drops the scene texture and
 * what was kept from it, then asks for a full redraw. The upload buffers and the tile texture are
 * created on first request and reused afterwards.
 */
#include "qelt2/gpu/renderer/renderer.h"

#include <cstdlib>
#include <string_view>

#include "qelt2/gpu/bytes.h"
#include "qelt2/gpu/renderer/uniform_slots.h"
#include "qelt2/gpu/renderer/uniforms.h"

namespace qelt2::gpu::renderer {

namespace {

// 4,194,304 bytes, the size of both buffers that `set_upload_mode` creates.
constexpr std::uint64_t THROUGHPUT_BYTES = 4 * 1024 * 1024;

// Binds `size` bytes from the start of `buffer` at binding 0, the only entry of the group.
std::shared_ptr<BindGroup> buffer_group(Device& device, std::string label, const std::shared_ptr<BindGroupLayout>& layout,
                                        const std::shared_ptr<Buffer>& buffer, std::uint64_t size) {
  return device.create_bind_group(std::move(label), layout, {{0, BufferBinding{buffer, 0, size}}});
}

}  // namespace

// Gives this renderer a font atlas of its own; the overload below takes one that other holders may
// share.
Renderer::Renderer(Device& device, TextureFormat surface_format, std::uint32_t width, std::uint32_t height,
                   std::uint32_t logical_width, std::uint32_t logical_height,
                   const std::optional<std::string>& font_family)
    : Renderer(device, surface_format, width, height, logical_width, logical_height,
               std::make_shared<Guarded<text::FontAtlas>>(font_family)) {}

// Members are initialised in the order the class declares them, not in the order listed here.
// `surface_format_` must be declared before `pipelines_`, and `pipelines_` before the texture pool
// and the image textures, which read its layouts and samplers. `font_atlas` must not be null:
// `atlas_stats` locks it without a check.
Renderer::Renderer(Device& device, TextureFormat surface_format, std::uint32_t width, std::uint32_t height,
                   std::uint32_t logical_width, std::uint32_t logical_height,
                   std::shared_ptr<Guarded<text::FontAtlas>> font_atlas)
    : surface_format_(surface_format),
      pipelines_(Pipelines::create(device, surface_format_)),
      texture_pool_(pipelines_.texture_pool_layout, pipelines_.texture_pool_sampler, surface_format_, {width, height}),
      image_textures_(pipelines_.image_layout, pipelines_.image_sampler),
      width_(width),
      height_(height),
      logical_width_(logical_width),
      logical_height_(logical_height) {
  uniform_buffer_ = device.create_buffer(
      {"Uniform Buffer", INITIAL_UNIFORM_SLOTS * UNIFORM_SLOT_SIZE, BufferUsage::Uniform | BufferUsage::CopyDst});
  // The buffer has room for `INITIAL_UNIFORM_SLOTS` slots, but the bound range covers a single
  // `Uniforms`.
  uniform_bind_group_ = buffer_group(device, "Uniform BG", pipelines_.uniform_layout, uniform_buffer_, sizeof(Uniforms));

  font_atlas_ = std::move(font_atlas);
  font_sampler_ = device.create_sampler(font_sampler());
  // Must come after the sampler is created, since the text bind group made in this call uses it.
  make_atlas_texture(device, INITIAL_ATLAS_ROWS);

  BlurUniforms blur;
  blur.resolution[0] = static_cast<float>(width);
  blur.resolution[1] = static_cast<float>(height);
  blur.direction[0] = 1;
  blur.radius = 8;
  blur_uniform_buffer_ = device.create_buffer_init("Blur Uniform Buffer", BufferUsage::Uniform | BufferUsage::CopyDst,
                                                   bytes_of(blur));
  blur_bind_group_ = buffer_group(device, "Blur Uniform BG", pipelines_.blur_uniform_layout, blur_uniform_buffer_, 0);

  PostProcessUniforms post;
  post.resolution[0] = static_cast<float>(width);
  post.resolution[1] = static_cast<float>(height);
  post.bounds[2] = post.bounds[3] = 1;
  post_process_uniform_buffer_ = device.create_buffer_init(
      "PostProcess Uniform Buffer", BufferUsage::Uniform | BufferUsage::CopyDst, bytes_of(post));
  post_process_bind_group_ = buffer_group(device, "PostProcess Uniform BG", pipelines_.post_process_uniform_layout,
                                          post_process_uniform_buffer_, 0);
  damage_.recycle_into(batcher_.spares());
  image_store_ = std::make_shared<Guarded<ImageStore>>();
  start_time_ = std::chrono::steady_clock::now();
  const char* show_damage = std::getenv("QELT_SHOW_DAMAGE");
  // Unset, empty and "0" leave this off; other values turn it on, even "false" or "00". The null
  // test has to come first, as the later tests read the string. The variable is read once, so
  // changing it later has no effect on this renderer.
  show_damage_ = show_damage != nullptr && *show_damage != '\0' && std::string_view(show_damage) != "0";
}

void Renderer::resize(Device& device, std::uint32_t width, std::uint32_t height, std::uint32_t logical_width,
                      std::uint32_t logical_height) {
  width_ = width;
  height_ = height;
  logical_width_ = logical_width;
  logical_height_ = logical_height;
  // Only released here, not created again at the new size. The kept backdrops are copies of the
  // old scene, so they go with it.
  scene_texture_.reset();
  scene_view_.reset();
  scene_bind_group_.reset();
  kept_backdrops_.clear();
  texture_pool_.resize(device, width, height);
  // With the old scene gone, a partial redraw would have no earlier pixels to build on.
  damage_.redraw_all();
}

// Mode 0 allocates nothing, and also frees nothing: buffers from an earlier mode stay and are
// reused if a non-zero mode returns.
void Renderer::set_upload_mode(std::uint8_t mode, Device& device) {
  upload_mode_ = mode;
  if (mode == 0) return;
  if (!staging_) {
    staging_ = device.create_buffer({"Upload Staging", THROUGHPUT_BYTES, BufferUsage::CopySrc | BufferUsage::CopyDst});
  }
  if (!throughput_buffer_) {
    throughput_buffer_ =
        device.create_buffer({"throughput-belt", THROUGHPUT_BYTES, BufferUsage::CopyDst | BufferUsage::Vertex});
  }
}

AtlasStats Renderer::atlas_stats() {
  // Held until the function returns, so the figures all describe the same state of the atlas.
  auto atlas = font_atlas_->lock();
  AtlasStats stats;
  stats.glyph_count = atlas->glyph_count();
  stats.width = stats.height = atlas->pixels().size();
  stats.pixel_bytes = atlas->pixels().data().size();
  stats.font_bytes = atlas->fixed_font_bytes();
  // Counts a flat 48 bytes per glyph: 1,000 glyphs add 48,000 bytes to the pixel and font bytes.
  stats.estimated_bytes = stats.glyph_count * 48 + stats.pixel_bytes + stats.font_bytes;
  stats.cursor_x = atlas->cursor_x();
  stats.cursor_y = atlas->cursor_y();
  stats.row_height = atlas->row_height();
  return stats;
}

// The bind group refers to a view of one particular texture, so both are replaced together. No
// glyph pixels are uploaded here.
void Renderer::make_atlas_texture(Device& device, std::uint32_t rows) {
  atlas_texture_ = device.create_texture(font_atlas_texture(rows));
  text_bind_group_ = texture_bind_group(device, "Text BG", pipelines_.text_layout, device.create_view(atlas_texture_),
                                        font_sampler_);
}

// Needs no device: the texture comes separately from `ensure_tile_texture`. Repeated calls keep
// the existing atlas and its contents.
void Renderer::init_tile_atlas() {
  if (!tile_atlas_) tile_atlas_ = std::make_shared<Guarded<TileAtlas>>();
}

void Renderer::ensure_tile_texture(Device& device) {
  // The texture stands for the bind group too, as both are made in the same call.
  if (tile_texture_) return;
  tile_texture_ = device.create_texture({TILE_ATLAS_TEXTURE_LABEL,
                                         {TILE_ATLAS_SIZE, TILE_ATLAS_SIZE},
                                         TextureFormat::Rgba8UnormSrgb,
                                         TextureUsage::TextureBinding | TextureUsage::CopyDst});
  auto sampler = device.create_sampler(clamp_linear_sampler(TILE_SAMPLER_LABEL, FilterMode::Nearest));
  tile_atlas_bind_group_ = texture_bind_group(device, "Tile Atlas BG", pipelines_.image_layout,
                                              device.create_view(tile_texture_), sampler);
}

}  // namespace qelt2::gpu::renderer
