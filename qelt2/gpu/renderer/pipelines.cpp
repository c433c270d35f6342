/*
 * Pairs each shader program with a vertex layout, a blend state and the bind group layouts it
 * reads, and keeps the results in one `Pipelines`. `Pipelines::create` makes the layouts first,
 * because every program's pipeline layout is built from them, then the shared full-screen quad and
 * the pipelines. While drawing, `geometry_for` picks a ready pipeline by clip and batch kind.
 * `post_process` is the one step that still creates pipelines after that, filling a map keyed by
 * effect sequence.
 */
#include "qelt2/gpu/renderer/pipelines.h"

#include <array>

#include "qelt2/gpu/bytes.h"
#include "qelt2/gpu/renderer/uniforms.h"
#include "qelt2/gpu/shaders/programs.h"
#include "qelt2/text/font_atlas.h"

namespace qelt2::gpu::renderer {

namespace {

// Geometry blends straight colours; over a transparent layer that leaves the layer holding
// premultiplied colour, so the passes that read layers blend premultiplied colour. With
// straight blending there, translucent content inside an effect region came out darker and
// more transparent than the same content outside one.
constexpr BlendState alpha_blend{{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha},
                                 {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}};
// Adds light without dimming what lies below: colour 0.5 at alpha 0.4 over 0.3 gives 0.5 × 0.4 +
// 0.3 = 0.5.
constexpr BlendState additive_blend{{BlendFactor::SrcAlpha, BlendFactor::One}, {BlendFactor::One, BlendFactor::One}};
// The source already carries its alpha. Full red at alpha 0.5 is held as 0.5, and over 0.2 it
// gives 0.5 + 0.2 × 0.5 = 0.6; a SrcAlpha factor would apply the alpha twice and give 0.35.
constexpr BlendState premultiplied_blend{{BlendFactor::One, BlendFactor::OneMinusSrcAlpha},
                                         {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}};
constexpr BlendState premultiplied_additive_blend{{BlendFactor::One, BlendFactor::One},
                                                  {BlendFactor::One, BlendFactor::One}};
// A blur pass writes its result whole: over a cleared target it is what blending would give,
// and a target that is not cleared keeps nothing of what it held.
constexpr BlendState replace{};

// The attributes fill the 64-byte stride without gaps (8 + 8 + 16 + 16 + 16). Offsets and stride
// must follow the vertex struct whose bytes are uploaded, or each vertex after the first is read
// from the wrong place.
VertexLayout geometry_layout() {
  return {64,
          {{VertexFormat::Float32x2, 0, 0},
           {VertexFormat::Float32x2, 8, 1},
           {VertexFormat::Float32x4, 16, 2},
           {VertexFormat::Float32x4, 32, 3},
           {VertexFormat::Float32x4, 48, 4}}};
}

VertexLayout fullscreen_layout() { return {16, {{VertexFormat::Float32x2, 0, 0}, {VertexFormat::Float32x2, 8, 1}}}; }

// With `dynamic`, one buffer can hold many blocks and each bind must pass an offset, as
// `draw_pass` does for its batches. Without it, the group is bound with no offset.
std::shared_ptr<BindGroupLayout> uniform_buffer_layout(Device& device, std::string label, bool dynamic,
                                                       std::uint64_t min_size) {
  return device.create_bind_group_layout(std::move(label), {{0, BindingType::UniformBuffer, dynamic, min_size}});
}

// Kept as a pair so that several pipelines can share one program: the blit and glow blit differ
// only in blending.
struct Program {
  std::shared_ptr<ShaderModule> module;
  std::shared_ptr<PipelineLayout> layout;
};

// A layout's position in `layouts` is the group index that passes bind it at: the first is group
// 0, the second group 1.
Program program(Device& device, ShaderModuleDescriptor shader, const std::string& name,
                std::vector<std::shared_ptr<BindGroupLayout>> layouts) {
  // Braces evaluate left to right, so the module is created before the layout.
  return {device.create_shader_module(std::move(shader)),
          device.create_pipeline_layout(name + " Pipeline Layout", std::move(layouts))};
}

// `format` must be that of the targets the pipeline draws into, since it is fixed at creation.
std::shared_ptr<RenderPipeline> pipeline(Device& device, std::string label, const Program& program,
                                         VertexLayout vertex, TextureFormat format, BlendState blend) {
  return device.create_render_pipeline({std::move(label), program.layout, program.module, std::move(vertex), format,
                                        blend});
}

std::string named(const std::string& name, shaders::CornerClip clip) {
  return (clip == shaders::CornerClip::Square ? "Square " : "") + name;
}

// Reads the uniform, text and image layouts from `p`, so those must be set before the call.
GeometryPipelines geometry_pipelines(Device& device, TextureFormat format, const Pipelines& p,
                                     shaders::CornerClip clip) {
  // Program and pipeline names are separate because they can differ: the square glow pipeline is
  // "Square Glow Shadow Pipeline" over "Square Shadow Pipeline Layout".
  const auto make = [&](ShaderModuleDescriptor shader, const std::string& program_name, const std::string& name,
                        std::vector<std::shared_ptr<BindGroupLayout>> layouts, BlendState blend) {
    const auto made = program(device, std::move(shader), named(program_name, clip), std::move(layouts));
    return pipeline(device, named(name, clip) + " Pipeline", made, geometry_layout(), format, blend);
  };
  const auto glyphs = shaders::text_program(text::FONT_ATLAS_SIZE, clip);
  // Designated initialisers run in field order, which is also the creation order. Only text and
  // image take a second layout, so only their batches need a texture at group 1.
  return {.rect = make(shaders::rect_program(clip), "Rect", "Rect", {p.uniform_layout}, alpha_blend),
          .text = make(glyphs, "Text", "Text", {p.uniform_layout, p.text_layout}, alpha_blend),
          .glow_shadow = make(shaders::shadow_program(clip), "Shadow", "Glow Shadow", {p.uniform_layout}, additive_blend),
          .inner_shadow = make(shaders::inner_shadow_program(clip), "Inner Shadow", "Inner Shadow", {p.uniform_layout},
                               alpha_blend),
          .line = make(shaders::line_program(clip), "Line", "Line", {p.uniform_layout}, alpha_blend),
          .image = make(shaders::image_program(clip), "Image", "Image", {p.uniform_layout, p.image_layout}, alpha_blend)};
}

}  // namespace

// The last two values of an entry are the dynamic flag and minimum size of a uniform buffer, so
// they stay false and 0 here.
std::shared_ptr<BindGroupLayout> texture_layout(Device& device, std::string label) {
  return device.create_bind_group_layout(std::move(label),
                                         {{0, BindingType::Texture, false, 0}, {1, BindingType::Sampler, false, 0}});
}

std::shared_ptr<BindGroup> texture_bind_group(Device& device, std::string label,
                                              const std::shared_ptr<BindGroupLayout>& layout,
                                              const std::shared_ptr<TextureView>& view,
                                              const std::shared_ptr<Sampler>& sampler) {
  return device.create_bind_group(std::move(label), layout, {{0, view}, {1, sampler}});
}

SamplerDescriptor clamp_linear_sampler(std::string label, FilterMode mipmap_filter) {
  return {std::move(label), FilterMode::Linear, FilterMode::Linear, mipmap_filter, 0, 32};
}

// The width is always the full page, while the height may be less. `upload_glyphs` replaces the
// texture when the atlas outgrows it and marks the used rows dirty, because the new one starts
// without them.
TextureDescriptor font_atlas_texture(std::uint32_t rows) {
  // Stored sRGB bytes sample as linear light, the space that colours and blending work in.
  return {text::FONT_ATLAS_TEXTURE_LABEL,
          {text::FONT_ATLAS_SIZE, rows},
          TextureFormat::Rgba8UnormSrgb,
          TextureUsage::TextureBinding | TextureUsage::CopyDst};
}

SamplerDescriptor font_sampler() { return clamp_linear_sampler(text::FONT_SAMPLER_LABEL, FilterMode::Nearest); }

Pipelines Pipelines::create(Device& device, TextureFormat format) {
  Pipelines p;
  p.format = format;
  // Dynamic, because one buffer holds the uniform blocks of all clips and each batch selects its
  // own by offset.
  p.uniform_layout = uniform_buffer_layout(device, "Uniform BGL", true, sizeof(Uniforms));
  p.text_layout = texture_layout(device, "Text BGL");
  p.texture_pool_layout = texture_layout(device, "TexturePool BGL");
  p.texture_pool_sampler = device.create_sampler(clamp_linear_sampler("TexturePool Sampler", FilterMode::Linear));
  p.image_sampler = device.create_sampler(clamp_linear_sampler("Image Sampler", FilterMode::Linear));
  p.image_layout = texture_layout(device, "Image BGL");
  p.blur_uniform_layout = uniform_buffer_layout(device, "Blur Uniform BGL", false, 0);
  p.post_process_uniform_layout = uniform_buffer_layout(device, "PostProcess Uniform BGL", false, 0);

  // Texture v runs against clip-space y: the corner (-1, -1) takes v = 1 and (-1, 1) takes v = 0.
  // With equal directions each full-screen pass would turn its source upside down.
  const std::array<FullscreenVertex, 4> quad{{{{-1, -1}, {0, 1}}, {{1, -1}, {1, 1}}, {{1, 1}, {1, 0}}, {{-1, 1}, {0, 0}}}};
  // Two triangles sharing the diagonal from corner 0 to corner 2. `Renderer::fullscreen` draws
  // exactly six indices, so the count must change in both places.
  const std::array<std::uint32_t, 6> quad_indices{0, 1, 2, 0, 2, 3};
  p.fullscreen_vertices = device.create_buffer_init("Fullscreen Vertex Buffer", BufferUsage::Vertex, bytes_of(quad));
  p.fullscreen_indices = device.create_buffer_init("Fullscreen Index Buffer", BufferUsage::Index, bytes_of(quad_indices));

  p.geometry = geometry_pipelines(device, format, p, shaders::CornerClip::Rounded);
  // Blur, reduce and enlarge take their uniforms at group 0 and the source texture at group 1.
  const auto blur = program(device, shaders::blur_program(), "Blur", {p.blur_uniform_layout, p.texture_pool_layout});
  p.blur = pipeline(device, "Blur Pipeline", blur, fullscreen_layout(), format, replace);
  const auto reduce = program(device, shaders::reduce_program(), "Reduce", {p.blur_uniform_layout, p.texture_pool_layout});
  p.reduce = pipeline(device, "Reduce Pipeline", reduce, fullscreen_layout(), format, replace);
  const auto enlarge = program(device, shaders::enlarge_program(), "Enlarge", {p.blur_uniform_layout, p.texture_pool_layout});
  // Unlike the blur and reduce passes, this one draws onto content that must remain, so it blends.
  p.enlarge = pipeline(device, "Enlarge Pipeline", enlarge, fullscreen_layout(), format, premultiplied_blend);
  // Without uniforms, the source texture moves to group 0; a bounded composite therefore chooses
  // the group index along with the pipeline.
  const auto blit = program(device, shaders::blit_program(), "Blit", {p.texture_pool_layout});
  p.blit = pipeline(device, "Blit Pipeline", blit, fullscreen_layout(), format, premultiplied_blend);
  p.glow_blit = pipeline(device, "Glow Blit Pipeline", blit, fullscreen_layout(), format, premultiplied_additive_blend);

  p.square = geometry_pipelines(device, format, p, shaders::CornerClip::Square);
  return p;
}

// Order is part of the key: {1, 2} and {2, 1} get separate pipelines. The returned reference stays
// valid as sequences are added, since map entries do not move.
const std::shared_ptr<RenderPipeline>& Pipelines::post_process(Device& device, const std::vector<int>& effect_types) {
  // Indexing inserts an empty pointer for a new sequence. If creation throws, it stays empty and
  // the next call tries again.
  std::shared_ptr<RenderPipeline>& made = post_process_by_types[effect_types];
  if (!made) {
    std::string name = "PostProcess";
    // Types {3, 7} give the label "PostProcess 3 7 Pipeline".
    for (const int type : effect_types) name += " " + std::to_string(type);
    const auto post = program(device, shaders::post_process_program(effect_types), name,
                              {post_process_uniform_layout, texture_pool_layout});
    // One blend state serves both uses: onto a parent it composites, and over a layer cleared to
    // transparent it leaves the source unchanged.
    made = pipeline(device, name + " Pipeline", post, fullscreen_layout(), format, premultiplied_blend);
  }
  return made;
}

const std::shared_ptr<RenderPipeline>& GeometryPipelines::of(render::batcher::BatchKind kind) const {
  using render::batcher::BatchKind;
  switch (kind) {
    case BatchKind::Text: return text;
    case BatchKind::InnerShadow: return inner_shadow;
    case BatchKind::Image: return image;
    case BatchKind::Line: return line;
    case BatchKind::Glow: return glow_shadow;
    case BatchKind::Rect: return rect;
  }
  // A value that no case names draws as a rect. With no `default`, compilers can warn when a new
  // kind is not handled.
  return rect;
}

// As the rounded clip decides: it leaves a batch alone unless a corner radius is above zero.
const std::shared_ptr<RenderPipeline>& Pipelines::geometry_for(render::batcher::BatchKind kind,
                                                               const render::display_list::ClipRect& clip) const {
  const auto& r = clip.radii;
  // One positive radius is enough for the rounded set: 0, 0, 8, 0 is rounded, while four zeros are
  // square.
  const bool square = r.top_left <= 0 && r.top_right <= 0 && r.bottom_right <= 0 && r.bottom_left <= 0;
  // The local flag hides the member of the same name, hence `this->`.
  return (square ? this->square : geometry).of(kind);
}

}  // namespace qelt2::gpu::renderer
