#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "qelt2/core/log.h"
#include "qelt2/core/saturating.h"
#include "qelt2/gpu/bytes.h"
#include "qelt2/gpu/command_encoder.h"
#include "qelt2/gpu/renderer/blur_taps.h"
#include "qelt2/gpu/renderer/damage.h"
#include "qelt2/gpu/renderer/damage_bound_entries.h"
#include "qelt2/gpu/renderer/frame_plan.h"
#include "qelt2/gpu/renderer/renderer.h"
#include "qelt2/gpu/renderer/scissor.h"
#include "qelt2/gpu/renderer/uniform_slots.h"
#include "qelt2/gpu/renderer/uniforms.h"

namespace qelt2::gpu::renderer {

namespace {

constexpr std::string_view LOG_TARGET = "qelt2::gpu::renderer::render";
constexpr ColorValue TRANSPARENT{0, 0, 0, 0};
// The tile atlas is bound as texture 0.
constexpr std::uint32_t TILE_TEXTURE = 0;

using render::batcher::BatchKind;
using render::batcher::DrawBatch;

// The changed rows that the texture has: one may hold only the top of its atlas page, and the
// rows below it are empty.
void upload_rows(Device& device, Texture& texture, AtlasPixels& pixels) {
  const auto upload = pixels.take_upload();
  if (!upload) return;
  const std::uint32_t end = std::min(upload->y + upload->height, texture.desc.size.height);
  if (end <= upload->y) return;
  const std::uint32_t rows = end - upload->y;
  device.write_texture_rows(texture, upload->y, rows,
                            std::as_bytes(upload->data.first(std::size_t{rows} * upload->bytes_per_row)));
}

// The next power of two that holds the rows: the text program's scale stays exact.
std::uint32_t atlas_rows_for(std::uint32_t used, std::uint32_t held) {
  std::uint32_t rows = std::max(held, 1u);
  while (rows < used) rows *= 2;
  return std::min(rows, text::FONT_ATLAS_SIZE);
}

// Physical pixels of the scene around the damage that the passes after one reading it read.
std::uint32_t kept_reach(const RenderStep::Blur& blur, float scale) {
  // The blur's taps are texels of the scene: a window scaled below 1 reads no fewer.
  return saturating_cast<std::uint32_t>(std::ceil(blur.reads_around * std::fmax(scale, 1.0f))) + 1;
}

// How far a blur pass reads from a pixel: its taps, and the texel that linear filtering mixes in.
std::uint32_t blur_reach(float radius) {
  return saturating_cast<std::uint32_t>(std::fmin(std::ceil(radius), 32.0f)) + 1;
}

// The pixels of a reduced image that fills `share` of each side of a texture of `size`.
Extent scaled_extent(Extent size, float share) {
  return {saturating_cast<std::uint32_t>(std::ceil(static_cast<float>(size.width) * share)),
          saturating_cast<std::uint32_t>(std::ceil(static_cast<float>(size.height) * share))};
}

// The texels of an image reduced to `share` of each side of `size` whose blocks lie whole in
// `ink`; a block cut by the image's edge counts as whole.
Ink whole_blocks(const Ink& ink, float share, Extent size) {
  if (ink.empty()) return {};
  const auto start = [share](std::uint32_t v) {
    return saturating_cast<std::uint32_t>(std::ceil(static_cast<float>(v) * share));
  };
  const auto end = [share](std::uint32_t v, std::uint32_t edge) {
    const float scaled = static_cast<float>(v) * share;
    return saturating_cast<std::uint32_t>(v >= edge ? std::ceil(scaled) : std::floor(scaled));
  };
  return {start(ink.x0), start(ink.y0), end(ink.x1, size.width), end(ink.y1, size.height)};
}

}  // namespace

struct Renderer::FrameState {
  float time = 0;
  float scale = 1;
  Ink damage;                          // the part of the scene's damage drawn now: the rest keeps what it holds
  std::shared_ptr<TextureView> scene;  // where the passes that draw the scene go
};

constexpr ColorValue DAMAGE_OUTLINE{1, 0, 1, 1};
constexpr std::uint32_t DAMAGE_OUTLINE_WIDTH = 2;

void Renderer::ensure_scene(Device& device) {
  if (scene_texture_) return;
  damage_.redraw_all();
  scene_new_ = true;
  recent_damage_.fill(Ink::whole({width_, height_}));
  scene_texture_ = device.create_texture(
      {"Scene Texture", {std::max(width_, 1u), std::max(height_, 1u)}, surface_format_,
       TextureUsage::CopySrc | TextureUsage::CopyDst | TextureUsage::TextureBinding | TextureUsage::RenderAttachment});
  scene_view_ = device.create_view(scene_texture_);
  // Linear: halving the scene for a backdrop blur averages each 2 × 2 block in one fetch; the
  // blit to the window reads texel centres, where it equals nearest.
  scene_sampler_ = device.create_sampler(clamp_linear_sampler("Scene Sampler", FilterMode::Linear));
  scene_bind_group_ = texture_bind_group(device, "Scene BG", pipelines_.texture_pool_layout, scene_view_, scene_sampler_);
}

const Renderer::KeptBackdrop& Renderer::next_kept(Device& device) {
  if (next_backdrop_ == kept_backdrops_.size()) {
    KeptBackdrop kept;
    kept.texture = device.create_texture({"Kept Backdrop", {std::max(width_, 1u), std::max(height_, 1u)}, surface_format_,
                                          TextureUsage::CopyDst | TextureUsage::TextureBinding |
                                              TextureUsage::RenderAttachment});
    kept.view = device.create_view(kept.texture);
    kept.bind_group = texture_bind_group(device, "Kept Backdrop BG", pipelines_.texture_pool_layout, kept.view, scene_sampler_);
    kept_backdrops_.push_back(std::move(kept));
  }
  return kept_backdrops_[next_backdrop_++];
}

const std::shared_ptr<BindGroup>& Renderer::kept_backdrop(Device& device, CommandEncoder& encoder,
                                                          const RenderStep::Blur& blur, const FrameState& frame) {
  const KeptBackdrop& kept = next_kept(device);
  // What this frame redrew of the scene under the region, as far as the passes read.
  const std::uint32_t reach = kept_reach(blur, frame.scale);
  const Ink under = blur.area ? area_ink(*blur.area, frame) : Ink::whole({width_, height_});
  const Ink redrawn = frame.damage.intersected(under.grown(reach, reach, {width_, height_}));
  if (const auto scissor = redrawn.scissor()) encoder.copy_texture_to_view(scene_texture_, kept.view, *scissor);
  return kept.bind_group;
}

void Renderer::keep_reduced(Device& device, CommandEncoder& encoder, const RenderStep::Blur& blur,
                            const BlurUniforms& block, const FrameState& frame) {
  const KeptBackdrop& kept = next_kept(device);
  const Ink area = blur.area ? area_ink(*blur.area, frame).scaled(blur.scale) : Ink::whole(scaled_extent({width_, height_}, blur.scale));
  const Ink blocks = whole_blocks(frame.damage, blur.scale, {width_, height_}).intersected(area);
  if (blocks.empty()) return;
  write_blur_uniforms(device, encoder, block);
  auto pass = encoder.begin_render_pass("Blur Pass", kept.view, std::nullopt);
  pass.set_bind_group(0, blur_bind_group_);
  pass.set_bind_group(1, scene_bind_group_);
  fullscreen_within(pass, pipelines_.reduce, blocks);
}

// Glyph atlas, decoded images, tile atlas: each under its own lock, in that order, before any
// pass is recorded.
void Renderer::upload_glyphs(Device& device) {
  auto atlas = font_atlas_->lock();
  const std::uint32_t held = atlas_texture_->desc.size.height;
  if (atlas->used_rows() > held) {
    make_atlas_texture(device, atlas_rows_for(atlas->used_rows(), held));
    atlas->pixels().mark_dirty(0, atlas->used_rows());
  }
  upload_rows(device, *atlas_texture_, atlas->pixels());
}

void Renderer::upload_textures(Device& device) {
  upload_glyphs(device);
  {
    auto store = image_store_->lock();
    store->poll();
    for (const auto& image : store->take_uploads()) {
      image_textures_.upload(device, image);
      damage_.texels_changed({.texture = image.id});
    }
  }
  if (!tile_atlas_) return;
  auto tiles = tile_atlas_->lock();
  // The texture waits for the first tile: a window without a map never needs it.
  if (!tiles->dirty()) return;
  ensure_tile_texture(device);
  upload_rows(device, *tile_texture_, tiles->pixels());
  for (const TileSlot& slot : tiles->take_changed()) {
    damage_.texels_changed({TILE_TEXTURE, slot.uv_x, slot.uv_y, slot.uv_x + slot.uv_w, slot.uv_y + slot.uv_h});
  }
}

void Renderer::upload_uniforms(Device& device, const std::vector<DrawBatch>& batches, float time,
                               std::vector<std::uint32_t>& offsets) {
  const UniformSlots slots(batches);
  const auto blocks =
      slots.blocks(static_cast<float>(logical_width_), static_cast<float>(logical_height_), time);
  if (blocks.size() > uniform_buffer_->desc.size) {
    // More clips than slots: grow the buffer rather than lose their rounded corners.
    std::uint64_t size = uniform_buffer_->desc.size;
    while (size < blocks.size()) size *= 2;
    uniform_buffer_ = device.create_buffer({"Uniform Buffer", size, BufferUsage::Uniform | BufferUsage::CopyDst});
    uniform_bind_group_ = device.create_bind_group(
        "Uniform BG", pipelines_.uniform_layout, {{0, BufferBinding{uniform_buffer_, 0, sizeof(Uniforms)}}});
  }
  device.write_buffer(*uniform_buffer_, 0, blocks);
  offsets.clear();
  for (const auto& batch : batches) {
    const auto* geometry = std::get_if<DrawBatch::Geometry>(&batch.value);
    if (geometry != nullptr && !geometry->vertices.empty()) offsets.push_back(slots.offset_of(geometry->clip));
  }
}

void Renderer::upload_batches(Device& device, std::vector<DrawBatch>& batches,
                              const std::vector<std::uint32_t>& offsets, float scale, const Ink& damage) {
  draw_batches_.clear();
  geometry_.clear();
  std::size_t effect_depth = 0;
  for (auto& batch : batches) {
    auto* geometry = std::get_if<DrawBatch::Geometry>(&batch.value);
    if (geometry == nullptr) {
      effect_depth = std::holds_alternative<DrawBatch::BeginEffect>(batch.value) ? effect_depth + 1
                                                                                 : saturating_sub(effect_depth, std::size_t{1});
      continue;
    }
    if (geometry->vertices.empty()) continue;
    GpuBatch gpu;
    gpu.ink = batch_ink(*geometry, scale, {width_, height_});
    // Drawn straight onto the scene outside the damage: not drawn at all.
    if (effect_depth > 0 || !gpu.ink.intersected(damage).empty()) {
      const auto range = geometry_.add(geometry->vertices, geometry->indices);
      gpu.uploaded = true;
      gpu.first_vertex = range.first_vertex;
      gpu.vertex_count = static_cast<std::uint32_t>(geometry->vertices.size());
      gpu.first_index = range.first_index;
    }
    gpu.texture = geometry->texture;
    gpu.clip = geometry->clip;
    gpu.index_count = static_cast<std::uint32_t>(geometry->indices.size());
    gpu.uniform_offset = offsets[draw_batches_.size()];
    gpu.kind = geometry->kind;
    draw_batches_.push_back(std::move(gpu));
  }
  geometry_.upload(device);
}

FrameCounts Renderer::render(Device& device, Surface& surface, const render::display_list::DisplayList& list,
                             std::array<float, 4> clear_color) {
  ensure_scene(device);
  uniform_staging_.restart();
  const float time = std::chrono::duration<float>(std::chrono::steady_clock::now() - start_time_).count();
  const float scale =
      width_ == 0 || logical_width_ == 0 ? 1.0f : static_cast<float>(width_) / static_cast<float>(logical_width_);
  batcher_.set_scale_factor(scale);
  batcher_.set_scene_size(static_cast<float>(logical_width_), static_cast<float>(logical_height_));
  std::vector<DrawBatch> batches;
  {
    auto atlas = font_atlas_->lock();
    batches = batcher_.build(list, *atlas);
    // A page started over holds other glyphs where earlier frames sampled.
    if (std::exchange(atlas_generation_, atlas->generation()) != atlas->generation()) damage_.redraw_all();
  }
  upload_textures(device);
  // A first box over the whole scene is drawn as the scene's clear.
  const std::optional<Color>& background = batcher_.background();
  const std::array<float, 4> scene_clear =
      background ? std::array<float, 4>{background->r, background->g, background->b, 1} : clear_color;
  // Under another clear colour every pixel may change.
  if (std::exchange(last_clear_, scene_clear) != scene_clear) damage_.redraw_all();
  const DamageParts damage = damage_.region(batches, scale, {width_, height_});
  const Ink bounds = damage.bounds();
  std::vector<std::uint32_t> offsets;
  upload_uniforms(device, batches, time, offsets);
  upload_batches(device, batches, offsets, scale, bounds);

  auto surface_view = surface.current_texture();
  if (!surface_view) {
    log::logger(LOG_TARGET).error("Failed to get surface texture: {}", describe(surface_view.error()));
    return {};
  }
  CommandEncoder encoder("Render Encoder");
  if (upload_mode_ == 1 && staging_ && throughput_buffer_) write_throughput(device, encoder, time);

  std::vector<std::size_t> acquired;
  const auto acquire = [&] {
    acquired.push_back(texture_pool_.acquire(device));
    return acquired.back();
  };
  const std::array<double, 4> clear{scene_clear[0], scene_clear[1], scene_clear[2], scene_clear[3]};
  bool presented = false;
  if (!damage.empty()) {
    const auto plan = build_frame_plan(batches, clear, time, acquire);
    damage_bound_ = damage_bound_entries(plan, texture_pool_.entries().size());
    if (std::exchange(scene_new_, false) && can_draw_onto_window(plan, **surface_view)) {
      CommandEncoder window("Window Encoder");
      run_plan(device, window, plan, {time, scale, bounds, *surface_view});
      device.submit(window.finish());
      surface.present(Ink::whole({width_, height_}).scissor());
      presented = window_drawn_ = true;
    }
    // Each part runs the plan on its own: the scene outside it keeps what it holds.
    for (const Ink& part : damage.parts()) run_plan(device, encoder, plan, {time, scale, part, scene_view_});
    texture_pool_.release(acquired);
  }
  std::optional<ScissorRect> copied;
  if (!presented) copied = copy_to_window(encoder, *surface_view, surface.buffer_age(), damage);
  // A frame that changed nothing leaves the last change outlined.
  if (!damage.empty()) outlined_damage_ = damage;
  if (show_damage_) outline_damage(encoder, *surface_view, outlined_damage_);
  device.submit(encoder.finish());
  if (!presented) surface.present(copied);
  texture_pool_.advance_frame();
  texture_pool_.trim();
  damage_.keep(std::move(batches), scale, {width_, height_});
  last_damage_ = damage;
  std::rotate(recent_damage_.rbegin(), recent_damage_.rbegin() + 1, recent_damage_.rend());
  recent_damage_.front() = bounds;

  // Batches left out of the damage were neither uploaded nor drawn.
  FrameCounts counts;
  for (const auto& batch : draw_batches_) {
    if (!batch.uploaded) continue;
    ++counts.draw_calls;
    counts.indices += batch.index_count;
  }
  return counts;
}

void Renderer::outline_damage(CommandEncoder& encoder, const std::shared_ptr<TextureView>& view,
                              const DamageParts& damage) const {
  for (const Ink& part : damage.parts()) {
    const std::uint32_t w = std::min(DAMAGE_OUTLINE_WIDTH, part.x1 - part.x0);
    const std::uint32_t h = std::min(DAMAGE_OUTLINE_WIDTH, part.y1 - part.y0);
    const Ink edges[] = {{part.x0, part.y0, part.x1, part.y0 + h},
                         {part.x0, part.y1 - h, part.x1, part.y1},
                         {part.x0, part.y0, part.x0 + w, part.y1},
                         {part.x1 - w, part.y0, part.x1, part.y1}};
    for (const Ink& edge : edges)
      encoder.begin_render_pass("Damage Outline Pass", view, DAMAGE_OUTLINE, edge.scissor()).end();
  }
}

std::optional<ScissorRect> Renderer::copy_to_window(CommandEncoder& encoder, const std::shared_ptr<TextureView>& window,
                                                    std::uint32_t age, const DamageParts& damage) {
  // Drawn the other way up, the window's edges may differ from the scene's by a level: the
  // first copy after takes all of the scene.
  const bool whole = show_damage_ || std::exchange(window_drawn_, false);
  // A buffer that holds the last frame lacks only the parts.
  if (!whole && age == 1) {
    for (const Ink& part : damage.parts()) encoder.copy_texture_to_view(scene_texture_, window, *part.scissor());
    return damage.bounds().scissor();
  }
  const auto copied = (whole ? Ink::whole({width_, height_}) : changed_since(age, damage.bounds())).scissor();
  if (copied) encoder.copy_texture_to_view(scene_texture_, window, *copied);
  return copied;
}

Ink Renderer::changed_since(std::uint32_t age, const Ink& damage) const {
  if (age == 0 || age > recent_damage_.size() + 1) return Ink::whole({width_, height_});
  Ink changed = damage;
  for (std::uint32_t i = 0; i + 1 < age; ++i) changed = changed.united(recent_damage_[i]);
  return changed;
}

bool Renderer::damage_bound(const RenderTarget& target) const {
  return !target.to_layer || damage_bound_[target.entry];
}

Ink Renderer::within_damage(const RenderTarget& target, const Ink& ink, const FrameState& frame) const {
  return damage_bound(target) ? ink.intersected(frame.damage) : ink;
}

std::optional<ScissorRect> Renderer::clear_area(const RenderTarget& target, const FrameState& frame) const {
  return damage_bound(target) ? frame.damage.scissor() : std::nullopt;
}

void Renderer::write_throughput(Device& device, CommandEncoder& encoder, float time) {
  const std::uint32_t seconds = saturating_cast<std::uint32_t>(time);
  device.write_buffer(*staging_, 0, bytes_of(seconds));
  encoder.copy_buffer_to_buffer(staging_, 0, throughput_buffer_, 0, staging_->desc.size);
}

void Renderer::write_blur_uniforms(Device& device, CommandEncoder& encoder, const BlurUniforms& block) {
  uniform_staging_.stage(device, encoder, bytes_of(block), blur_uniform_buffer_);
}

// A new scene's first frame is drawn straight onto the window and presented, then into the
// scene: the window shows it without waiting for the copy's first use, whose program a software
// rasteriser builds then.
bool Renderer::can_draw_onto_window(const std::vector<RenderStep>& plan, const TextureView& window) const {
  return !show_damage_ && !reads_scene(plan) && window.size == Extent{width_, height_};
}

std::shared_ptr<TextureView> Renderer::target_view(const RenderTarget& target, const FrameState& frame) const {
  return target.to_layer ? texture_pool_.entry(target.entry).view : frame.scene;
}

void Renderer::fullscreen(RenderPass& pass, const std::shared_ptr<RenderPipeline>& pipeline) {
  pass.set_pipeline(pipeline);
  pass.set_vertex_buffer(pipelines_.fullscreen_vertices);
  pass.set_index_buffer(pipelines_.fullscreen_indices);
  pass.draw_indexed(6);
}

Ink Renderer::fullscreen_within(RenderPass& pass, const std::shared_ptr<RenderPipeline>& pipeline, const Ink& ink) {
  const auto scissor = ink.scissor();
  if (!scissor) return {};
  pass.set_scissor_rect(*scissor);
  fullscreen(pass, pipeline);
  return ink;
}

Ink Renderer::area_ink(const render::display_list::Rect& area, const FrameState& frame) const {
  const auto scissor = bounds_scissor(area, frame.scale, {width_, height_});
  return scissor ? Ink::of(*scissor) : Ink{};
}

void Renderer::add_ink(const RenderTarget& target, const Ink& ink) {
  if (target.to_layer) ink_[target.entry] = ink_[target.entry].united(ink);
}

void Renderer::run_plan(Device& device, CommandEncoder& encoder, const std::vector<RenderStep>& plan,
                        const FrameState& frame) {
  // A pooled texture's old content is unknown until a pass of this frame clears it.
  ink_.assign(texture_pool_.entries().size(), Ink::whole({width_, height_}));
  next_backdrop_ = 0;
  for (const auto& step : plan) run_step(device, encoder, step, frame);
}

void Renderer::run_step(Device& device, CommandEncoder& encoder, const RenderStep& step, const FrameState& frame) {
  const Ink whole = Ink::whole({width_, height_});
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, RenderStep::Draw>) {
          draw_pass(encoder, s, frame);
        } else if constexpr (std::is_same_v<T, RenderStep::Blur>) {
          run_blur(device, encoder, s, frame);
        } else if constexpr (std::is_same_v<T, RenderStep::PostProcess>) {
          const Ink ink = within_damage(s.target, moves_pixels(s.effect_type) ? whole : ink_[s.source], frame);
          // Onto the parent it blends as a composite would: with nothing to draw it is left out.
          if (s.composites && ink.empty()) return;
          const float lw = static_cast<float>(logical_width_), lh = static_cast<float>(logical_height_);
          PostProcessUniforms block;
          block.resolution[0] = static_cast<float>(width_);
          block.resolution[1] = static_cast<float>(height_);
          block.effect_type = s.effect_type;
          block.intensity = s.intensity;
          std::copy(s.params.begin(), s.params.end(), block.params);
          block.time = s.time;
          std::copy(s.params2.begin(), s.params2.end(), block.params2);
          const float bounds[4] = {s.bounds[0] / lw, s.bounds[1] / lh, s.bounds[2] / lw, s.bounds[3] / lh};
          std::copy(std::begin(bounds), std::end(bounds), block.bounds);
          std::vector<int> types{static_cast<int>(s.effect_type)};
          for (std::size_t i = 0; i < std::min(s.then.size(), RenderStep::PostProcess::MAX_THEN); ++i) {
            const PostProcessParams& stage = s.then[i];
            types.push_back(static_cast<int>(stage.effect_type));
            block.then_intensity[i] = stage.intensity;
            std::copy(stage.params.begin(), stage.params.end(), block.then_params[i]);
            std::copy(stage.params2.begin(), stage.params2.end(), block.then_params2[i]);
          }
          uniform_staging_.stage(device, encoder, bytes_of(block), post_process_uniform_buffer_);
          auto pass = s.composites
                          ? encoder.begin_render_pass("PostProcess Pass", target_view(s.target, frame), std::nullopt)
                          : encoder.begin_render_pass("PostProcess Pass", target_view(s.target, frame), TRANSPARENT,
                                                      clear_area(s.target, frame));
          pass.set_bind_group(0, post_process_bind_group_);
          pass.set_bind_group(1, texture_pool_.entry(s.source).bind_group);
          const Ink drawn = fullscreen_within(pass, pipelines_.post_process(device, types), ink);
          if (s.composites) {
            add_ink(s.target, drawn);
          } else {
            ink_[s.target.entry] = drawn;
          }
        } else if constexpr (std::is_same_v<T, RenderStep::Composite> || std::is_same_v<T, RenderStep::CompositeAdditive>) {
          constexpr bool additive = std::is_same_v<T, RenderStep::CompositeAdditive>;
          const Ink ink = within_damage(s.target, ink_[s.source], frame);
          if (ink.empty()) return;
          auto pass = encoder.begin_render_pass(additive ? "Composite Additive Pass" : "Composite Pass",
                                                target_view(s.target, frame), std::nullopt);
          pass.set_bind_group(0, texture_pool_.entry(s.source).bind_group);
          add_ink(s.target, fullscreen_within(pass, additive ? pipelines_.glow_blit : pipelines_.blit, ink));
        } else if constexpr (std::is_same_v<T, RenderStep::CompositeBounded>) {
          const render::display_list::Rect bounds{s.bounds[0], s.bounds[1], s.bounds[2], s.bounds[3]};
          const Ink ink =
              within_damage(s.target, area_ink(bounds, frame).intersected(ink_[s.source].scaled(1 / s.source_scale)), frame);
          if (ink.empty()) return;
          const bool reduced = s.source_scale != 1;
          // A reduced source is enlarged as it is drawn.
          if (reduced) {
            write_blur_uniforms(device, encoder, blur_uniforms({static_cast<float>(width_), static_cast<float>(height_)},
                                                               {0, 0}, 0, s.source_scale, s.source_scale));
          }
          auto pass = encoder.begin_render_pass("Composite Bounded Pass", target_view(s.target, frame), std::nullopt);
          if (reduced) pass.set_bind_group(0, blur_bind_group_);
          pass.set_bind_group(reduced ? 1 : 0, texture_pool_.entry(s.source).bind_group);
          add_ink(s.target, fullscreen_within(pass, reduced ? pipelines_.enlarge : pipelines_.blit, ink));
        }
      },
      step.value);
}

void Renderer::run_blur(Device& device, CommandEncoder& encoder, const RenderStep::Blur& s, const FrameState& frame) {
  const BlurUniforms block = blur_uniforms({static_cast<float>(width_), static_cast<float>(height_)}, s.direction,
                                           s.radius, s.source_scale / s.scale, s.source_scale);
  const bool reduces = s.scale < s.source_scale;
  if (s.from_scene && reduces) return keep_reduced(device, encoder, s, block, frame);
  const std::uint32_t reach = blur_reach(s.radius);
  const Extent size = scaled_extent({width_, height_}, s.scale);
  const auto along = [reach](float d) { return saturating_cast<std::uint32_t>(std::ceil(reach * std::fabs(d))); };
  const Ink area = s.area ? area_ink(*s.area, frame).scaled(s.scale) : Ink::whole(size);
  Ink ink;
  if (s.from_scene || s.from_kept) {
    // A kept backdrop holds the region's backdrop all around the damage: the pass covers only
    // what the composite reads inside the damage (a texel more where it enlarges the result),
    // and around it what the next pass reads. A damage that misses the region runs no blur.
    const std::uint32_t enlarged = s.scale < 1 ? 1 : 0;
    ink = frame.damage.scaled(s.scale)
              .grown(enlarged, enlarged, size)
              .intersected(area)
              .grown(along(s.area_reach[0]), along(s.area_reach[1]), size);
  } else {
    ink = ink_[s.source].scaled(s.scale / s.source_scale).grown(reach, reach, size);
    if (s.area) ink = ink.intersected(area.grown(along(s.area_reach[0]), along(s.area_reach[1]), size));
  }
  // A pass limited to an area writes all that the passes after it read: nothing of the target
  // is left to clear, and with nothing to write it is left out.
  const std::optional<ColorValue> clear = s.area ? std::nullopt : std::optional(TRANSPARENT);
  const std::shared_ptr<BindGroup>& source_group =
      s.from_scene  ? kept_backdrop(device, encoder, s, frame)
      : s.from_kept ? kept_backdrops_[next_backdrop_ - 1].bind_group
                    : texture_pool_.entry(s.source).bind_group;
  if (!clear && ink.empty()) {
    ink_[s.destination] = {};
    return;
  }
  write_blur_uniforms(device, encoder, block);
  auto pass = encoder.begin_render_pass("Blur Pass", texture_pool_.entry(s.destination).view, clear);
  pass.set_bind_group(0, blur_bind_group_);
  pass.set_bind_group(1, source_group);
  ink_[s.destination] = fullscreen_within(pass, reduces ? pipelines_.reduce : pipelines_.blur, ink);
}

void Renderer::draw_pass(CommandEncoder& encoder, const RenderStep::Draw& draw, const FrameState& frame) {
  const std::optional<ColorValue> clear =
      draw.clear ? std::optional(ColorValue{draw.clear_color[0], draw.clear_color[1], draw.clear_color[2],
                                            draw.clear_color[3]})
                 : std::nullopt;
  const bool bound = damage_bound(draw.target);
  if (draw.first == draw.end) {
    if (clear) {
      encoder.begin_render_pass("Clear Pass", target_view(draw.target, frame), clear, clear_area(draw.target, frame)).end();
      if (draw.target.to_layer) ink_[draw.target.entry] = {};
    }
    return;
  }
  if (draw.target.to_layer) {
    if (clear) ink_[draw.target.entry] = {};
    for (std::size_t i = draw.first; i < draw.end; ++i) {
      add_ink(draw.target, within_damage(draw.target, draw_batches_[i].ink, frame));
    }
  }
  // Without a clear, a pass whose batches all lie outside the damage is left out: each part of
  // a frame's damage runs the plan, and most passes have nothing inside a small part.
  const auto draws = [&](std::size_t i) { return !bound || !draw_batches_[i].ink.intersected(frame.damage).empty(); };
  bool any = false;
  for (std::size_t i = draw.first; i < draw.end && !any; ++i) any = draws(i);
  if (!clear && !any) return;
  auto pass = encoder.begin_render_pass("Draw Pass", target_view(draw.target, frame), clear, clear_area(draw.target, frame));
  const RenderPipeline* current = nullptr;
  std::optional<std::uint32_t> bound_offset;
  bool image_bound = false;
  std::optional<std::uint32_t> bound_texture;
  bool geometry_bound = false;
  const auto bind_uniforms = [&](std::uint32_t offset, bool always) {
    if (!always && bound_offset == offset) return;
    pass.set_bind_group(0, uniform_bind_group_, {offset});
    bound_offset = offset;
  };
  for (std::size_t i = draw.first; i < draw.end; ++i) {
    const GpuBatch& batch = draw_batches_[i];
    if (!draws(i)) continue;
    const auto& pipeline = pipelines_.geometry_for(batch.kind, batch.clip);
    const bool switched = pipeline.get() != current;
    if (batch.kind == BatchKind::Image) {
      if (switched || !image_bound || bound_texture != batch.texture) {
        pass.set_pipeline(pipeline);
        bind_uniforms(batch.uniform_offset, true);
        current = pipeline.get();
        const auto group = !batch.texture       ? nullptr
                           : *batch.texture == TILE_TEXTURE ? tile_atlas_bind_group_
                                                 : image_textures_.bind_group(*batch.texture);
        if (!group) {
          // Not bound: a later batch of the same missing image must not draw with whatever
          // texture group 1 still holds.
          image_bound = false;
          continue;
        }
        pass.set_bind_group(1, group);
        image_bound = true;
        bound_texture = batch.texture;
      } else {
        bind_uniforms(batch.uniform_offset, false);
      }
    } else if (!switched) {
      bind_uniforms(batch.uniform_offset, false);
    } else {
      pass.set_pipeline(pipeline);
      bind_uniforms(batch.uniform_offset, true);
      if (batch.kind == BatchKind::Text) pass.set_bind_group(1, text_bind_group_);
      current = pipeline.get();
    }
    const auto clip = clip_scissor(batch.clip, frame.scale, {width_, height_});
    const auto scissor = clip ? within_damage(draw.target, Ink::of(*clip), frame).scissor() : std::nullopt;
    if (!scissor) continue;
    pass.set_scissor_rect(*scissor);
    if (!geometry_bound) {
      pass.set_vertex_buffer(geometry_.vertex_buffer());
      pass.set_index_buffer(geometry_.index_buffer());
      geometry_bound = true;
    }
    pass.draw_indexed(batch.index_count, batch.first_index);
  }
}

}  // namespace qelt2::gpu::renderer
