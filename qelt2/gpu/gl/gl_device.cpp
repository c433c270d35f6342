/*
 * Carries out recorded GPU commands as OpenGL calls and creates the GL objects behind buffers,
 * textures, samplers and pipelines. A submission walks its commands with one state record: set
 * commands only note what is wanted, and a draw compares that with what the pass last gave GL and
 * issues the difference. Beginning a pass drops the per-pass knowledge but keeps what is known of
 * framebuffer, viewport and sRGB switch, while a texture copy drops both. Framebuffers, vertex
 * arrays and programs are made lazily, at first use. The GL context has to be current on the
 * calling thread throughout.
 */
#include "qelt2/gpu/gl/gl_device.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <variant>

#include "qelt2/core/fatal.h"
#include "qelt2/core/log.h"
#include "qelt2/gpu/gl/gl_objects.h"
#include "qelt2/gpu/size_limits.h"

namespace qelt2::gpu::gl {

namespace {

constexpr std::string_view LOG_TARGET = "qelt2::gpu::gl";

// The return after the switch is reached only by a value outside the enumerators.
GLenum blend_factor(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

GLint filter(FilterMode mode) { return mode == FilterMode::Linear ? GL_LINEAR : GL_NEAREST; }

// A mipmapped mode is chosen in each case, even for textures with one level; make_texture caps the
// level at 0 so that such textures still count as complete.
GLint min_filter(const SamplerDescriptor& desc) {
  const bool linear = desc.min_filter == FilterMode::Linear;
  if (desc.mipmap_filter == FilterMode::Linear) return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
}

// For buffers only: the cast inside native is unchecked, so a texture's or sampler's object must
// not be passed here.
GLuint gl_name(const std::unique_ptr<Native>& object) { return native<GlBuffer>(object).name; }

// A view without a texture stands for the context's default framebuffer, which GL names 0.
GLuint target_framebuffer(const TextureView& view) {
  return view.texture ? framebuffer_of(*view.texture) : 0;
}

// Colours are linear light: an sRGB target encodes them on write and blending happens before
// that. A window's framebuffer encodes when it was made sRGB-capable. GL ES always encodes
// into sRGB attachments and has no switch.
void set_srgb_writes(bool es, bool on, std::optional<bool>& held) {
  // An empty `held` equals neither true nor false, so the first call after a reset always reaches
  // GL.
  if (es || held == on) return;
  held = on;
  if (on) {
    glEnable(GL_FRAMEBUFFER_SRGB);
  } else {
    glDisable(GL_FRAMEBUFFER_SRGB);
  }
}

bool encodes(const TextureView& view) { return !view.texture || is_srgb(view.texture->desc.format); }

// Whether binding the group depends on the pipeline: its samplers go to the texture units the
// pipeline's program samples them with.
bool binds_samplers(const BindGroup& group) {
  return std::any_of(group.entries.begin(), group.entries.end(), [](const BindGroupEntry& entry) {
    return std::holds_alternative<std::shared_ptr<Sampler>>(entry.resource);
  });
}

// Leaves the buffer's own vertex array bound, with its attributes described for `layout`. The
// attributes are given once per layout; later calls with the same layout only bind the array.
void bind_vertices(GlBuffer& vertices, const VertexLayout& layout) {
  // A new layout gets a fresh vertex array, because attributes enabled for the old layout would
  // otherwise stay enabled in it.
  if (vertices.layout && *vertices.layout != layout) {
    glDeleteVertexArrays(1, &vertices.vertex_array);
    vertices.vertex_array = 0;
  }
  if (vertices.vertex_array == 0) glGenVertexArrays(1, &vertices.vertex_array);
  glBindVertexArray(vertices.vertex_array);
  if (vertices.layout == layout) return;
  // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the call, so
  // this bind has to precede the loop.
  glBindBuffer(GL_ARRAY_BUFFER, vertices.name);
  for (const auto& attribute : layout.attributes) {
    // Formats other than Float32x2 are taken as four floats.
    const GLint components = attribute.format == VertexFormat::Float32x2 ? 2 : 4;
    glEnableVertexAttribArray(attribute.location);
    // With a buffer bound, GL reads the pointer argument as a byte offset into it: an attribute at
    // offset 8 with stride 24 is read from bytes 8, 32, 56 and so on.
    glVertexAttribPointer(attribute.location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(layout.array_stride),
                          reinterpret_cast<const void*>(std::uintptr_t{attribute.offset}));
  }
  vertices.layout = layout;
}

}  // namespace

// Creating the framebuffer leaves it bound to GL_FRAMEBUFFER, for drawing and reading alike.
// Callers therefore fetch every name they need first and bind afterwards. The texture itself is
// const here; only its native object changes.
GLuint framebuffer_of(const Texture& texture) {
  auto& gl = native<GlTexture>(texture.native);
  if (gl.framebuffer == 0) {
    glGenFramebuffers(1, &gl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.name, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      fatal("Texture cannot be drawn into: " + texture.desc.label);
    }
  }
  return gl.framebuffer;
}

// Asks the current context which API it speaks, so the context must be current before the device
// is constructed. The answer is kept for the device's lifetime.
GlDevice::GlDevice() : es_(!epoxy_is_desktop_gl()) {}

void GlDevice::write_buffer(Buffer& buffer, std::uint64_t offset, std::span<const std::byte> bytes) {
  if (offset + bytes.size() > buffer.desc.size) fatal("Buffer write out of range: " + buffer.desc.label);
  // The copy target is used because it belongs to no vertex array: binding to
  // GL_ELEMENT_ARRAY_BUFFER would change the index buffer of whichever array is bound.
  glBindBuffer(GL_COPY_WRITE_BUFFER, gl_name(buffer.native));
  glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes.size()),
                  bytes.data());
}

// Replaces whole rows only, from row `y` down, at four tightly packed bytes a pixel: two rows of a
// texture 256 wide take exactly 2048 bytes. A range past the last row or any other byte count is
// fatal.
void GlDevice::write_texture_rows(Texture& texture, std::uint32_t y, std::uint32_t height,
                                  std::span<const std::byte> pixels) {
  const auto size = texture.desc.size;
  if (y + height > size.height || pixels.size() != std::size_t{size.width} * height * 4) {
    fatal("Texture write of the wrong size: " + texture.desc.label);
  }
  glBindTexture(GL_TEXTURE_2D, native<GlTexture>(texture.native).name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(y), static_cast<GLsizei>(size.width),
                  static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

// Returns width * height * 4 bytes, top row first. It waits for the GPU, since glReadPixels into
// client memory completes before returning.
std::vector<std::uint8_t> GlDevice::read_texture(Texture& texture) {
  const auto size = texture.desc.size;
  const std::size_t row = std::size_t{size.width} * 4;
  std::vector<std::uint8_t> pixels(row * size.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_of(texture));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height), GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // What presents was drawn the GL way, bottom row first; everything else is already top-down.
  if (texture.presents) {
    // The two indices walk towards each other and stop when they meet: with five rows, 0 swaps
    // with 4 and 1 with 3, and row 2 stays where it is.
    for (std::size_t top = 0, bottom = size.height - 1; top < bottom; ++top, --bottom) {
      std::swap_ranges(pixels.begin() + top * row, pixels.begin() + (top + 1) * row, pixels.begin() + bottom * row);
    }
  }
  return pixels;
}

// The view's texture stays null, which is what makes target_framebuffer answer 0 and encodes
// answer true for it.
std::shared_ptr<TextureView> GlDevice::framebuffer_view(Extent size) {
  auto view = std::make_shared<TextureView>();
  view->size = usable_extent(size);
  view->presents = true;
  return view;
}

bool GlDevice::program_cache_lacks(const RenderPipeline& pipeline) const {
  if (!program_cache_) return false;
  // The same sources link_program would assemble, so the lookup uses the key under which the
  // program would be stored.
  const StageSources sources = stage_sources(pipeline.desc, es_);
  return program_cache_->lacks(ProgramCache::sources_of(sources.vertex, sources.fragment));
}

std::unique_ptr<Native> GlDevice::make_buffer(const BufferDescriptor& desc) {
  auto buffer = std::make_unique<GlBuffer>();
  glGenBuffers(1, &buffer->name);
  glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->name);
  // Allocates the full size with undefined contents; write_buffer and buffer copies fill parts of
  // it later and never resize it.
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(desc.size), nullptr, GL_DYNAMIC_DRAW);
  return buffer;
}

std::unique_ptr<Native> GlDevice::make_texture(const TextureDescriptor& desc) {
  auto texture = std::make_unique<GlTexture>();
  glGenTextures(1, &texture->name);
  glBindTexture(GL_TEXTURE_2D, texture->name);
  // The default maximum level is far above 0, and with a mipmapping filter GL would then treat
  // this single-level texture as incomplete and not sample its contents.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // Every format stores RGBA bytes; the BGRA formats only say what a window surface offered.
  const GLint internal = is_srgb(desc.format) ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, static_cast<GLsizei>(desc.size.width),
               static_cast<GLsizei>(desc.size.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  return texture;
}

// GL needs no object for a view: bind_group binds the viewed texture itself and passes use the
// texture's framebuffer.
std::unique_ptr<Native> GlDevice::make_view(const Texture&) { return nullptr; }

std::unique_ptr<Native> GlDevice::make_sampler(const SamplerDescriptor& desc) {
  auto sampler = std::make_unique<GlSampler>();
  glGenSamplers(1, &sampler->name);
  glSamplerParameteri(sampler->name, GL_TEXTURE_MAG_FILTER, filter(desc.mag_filter));
  glSamplerParameteri(sampler->name, GL_TEXTURE_MIN_FILTER, min_filter(desc));
  glSamplerParameterf(sampler->name, GL_TEXTURE_MIN_LOD, desc.lod_min_clamp);
  glSamplerParameterf(sampler->name, GL_TEXTURE_MAX_LOD, desc.lod_max_clamp);
  for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
    glSamplerParameteri(sampler->name, axis, GL_CLAMP_TO_EDGE);
  }
  return sampler;
}

// Only an empty holder. use_pipeline links the program when a draw first needs it, so shader
// errors surface there and not here.
std::unique_ptr<Native> GlDevice::make_pipeline(const RenderPipelineDescriptor&) {
  return std::make_unique<GlProgram>();
}

// Takes the command buffer by value and keeps it until the loop ends, which matters because
// PassState holds raw pointers to the commands and to the objects they own. The state starts
// empty, so nothing is assumed about what GL holds from an earlier submission.
void GlDevice::submit(CommandBuffer commands) {
  keep_inside_targets(commands);
  PassState state;
  for (const auto& command : commands.commands) run(command, state);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glFlush();
  // The abstraction's error channel: the driver's errors are logged, the frame goes on.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    log::logger(LOG_TARGET).error("GL error 0x{:04x} in {}", error, commands.label);
  }
}

// The Set commands only record pointers here; pipelines, bind groups and buffers reach GL in draw.
// Scissors are the exception and are applied at once.
void GlDevice::run(const Command& command, PassState& state) {
  std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, BeginRenderPass>) {
          begin_pass(c, state);
        } else if constexpr (std::is_same_v<T, EndRenderPass>) {
          end_pass(state);
        } else if constexpr (std::is_same_v<T, SetPipeline>) {
          state.pipeline = c.pipeline.get();
        } else if constexpr (std::is_same_v<T, SetBindGroup>) {
          if (c.index >= state.groups.size()) fatal("Bind group index out of range");
          // Points at the command itself, so the group and its dynamic offsets stay together
          // without a copy.
          state.groups[c.index] = &c;
        } else if constexpr (std::is_same_v<T, SetVertexBuffer>) {
          state.vertices = c.buffer.get();
        } else if constexpr (std::is_same_v<T, SetIndexBuffer>) {
          state.indices = c.buffer.get();
        } else if constexpr (std::is_same_v<T, SetScissor>) {
          set_scissor(c.rect, state);
        } else if constexpr (std::is_same_v<T, DrawIndexed>) {
          draw(c, state);
        } else if constexpr (std::is_same_v<T, CopyBufferToBuffer>) {
          glBindBuffer(GL_COPY_READ_BUFFER, gl_name(c.source->native));
          glBindBuffer(GL_COPY_WRITE_BUFFER, gl_name(c.destination->native));
          glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(c.source_offset),
                              static_cast<GLintptr>(c.destination_offset), static_cast<GLsizeiptr>(c.size));
        } else if constexpr (std::is_same_v<T, CopyTextureToView>) {
          // Everything remembered is forgotten, so the next pass binds its framebuffer again and
          // turns the scissor test back on. Since only begin_pass restores the framebuffer, copies
          // belong between passes.
          state.bound = {};
          state.target_bound = {};
          if (!es_) {
            copy_program_.copy(*c.source, *c.destination, c.area, program_cache());
            return;
          }
          // Both names are fetched before either bind, as making a framebuffer would replace the
          // bindings.
          const GLuint source = framebuffer_of(*c.source);
          const GLuint destination = target_framebuffer(*c.destination);
          glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
          glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
          // The stored bytes of the whole area, whatever scissor the last pass left.
          glDisable(GL_SCISSOR_TEST);
          const auto x0 = static_cast<GLint>(c.area.x), x1 = static_cast<GLint>(c.area.x + c.area.width);
          const auto y0 = static_cast<GLint>(c.area.y), y1 = static_cast<GLint>(c.area.y + c.area.height);
          const auto rows = static_cast<GLint>(c.destination->size.height);
          if (c.destination->presents) {
            // Swapped destination rows make the blit mirror vertically, from top-down storage to a
            // bottom-up target. With 100 rows, source rows 10 to 30 land on GL rows 90 down to 70,
            // which is 10 to 30 counted from the top.
            glBlitFramebuffer(x0, y0, x1, y1, x0, rows - y0, x1, rows - y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
          } else {
            glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
          }
        }
      },
      command);
}

// Pipeline, groups, buffers and scissor do not carry over: each pass has to set its own before
// drawing.
void GlDevice::end_pass(PassState& state) {
  const TargetBound held = state.target_bound;
  state = PassState{};
  state.target_bound = held;
}

void GlDevice::begin_pass(const BeginRenderPass& begin, PassState& state) {
  // Also resets when the previous pass was never ended, so no binding leaks from one pass into the
  // next.
  end_pass(state);
  state.target = begin.target.get();
  TargetBound& held = state.target_bound;
  const GLuint framebuffer = target_framebuffer(*begin.target);
  if (held.framebuffer != framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  held.framebuffer = framebuffer;
  const auto size = begin.target->size;
  if (held.viewport != size) glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
  held.viewport = size;
  set_srgb_writes(es_, encodes(*begin.target), held.srgb);
  // Runs once per submission, and again after a copy, which resets the flag.
  if (!std::exchange(held.fixed, true)) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
  }
  if (begin.clear) {
    const auto& c = *begin.clear;
    // glClear honours the scissor, which is how a clear is limited to `clear_area`; without one
    // the whole target is cleared.
    set_scissor(begin.clear_area.value_or(ScissorRect{0, 0, size.width, size.height}), state);
    glClearColor(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a));
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // The pass's draws start with the full target, whatever area was cleared.
  set_scissor({0, 0, size.width, size.height}, state);
}

// Rectangles are given top-down and compared in that form. The same rectangle can mean other GL
// rows on another target, so the remembered one must not outlive the pass; end_pass drops it.
void GlDevice::set_scissor(const ScissorRect& rect, PassState& state) {
  if (state.bound.scissor == rect) return;
  state.bound.scissor = rect;
  const auto size = state.target->size;
  // Offscreen targets already run top-down; a presenting target counts rows from the bottom.
  const auto y = state.target->presents ? static_cast<GLint>(size.height) - static_cast<GLint>(rect.y + rect.height)
                                        : static_cast<GLint>(rect.y);
  glScissor(static_cast<GLint>(rect.x), y, static_cast<GLsizei>(rect.width), static_cast<GLsizei>(rect.height));
}

// Binds a group's resources to slots of group * 4 + binding, so group 1, binding 2 is slot 6.
// Bindings have to stay below 4, or they would land on the next group's slots.
void GlDevice::bind_group(std::uint32_t index, const SetBindGroup& set, const RenderPipeline& pipeline) {
  std::size_t next_offset = 0;
  for (const auto& entry : set.group->entries) {
    const auto& layout_entries = set.group->layout->entries;
    const auto layout = std::find_if(layout_entries.begin(), layout_entries.end(),
                                     [&](const BindGroupLayoutEntry& e) { return e.binding == entry.binding; });
    const GLuint slot = binding_slot(index, entry.binding);
    if (const auto* buffer = std::get_if<BufferBinding>(&entry.resource)) {
      std::uint64_t offset = buffer->offset;
      // Dynamic offsets are used up in the order of the group's entries, one for each buffer whose
      // layout entry asks for one. A buffer left without one keeps its base offset.
      if (layout != layout_entries.end() && layout->has_dynamic_offset && next_offset < set.dynamic_offsets.size()) {
        offset += set.dynamic_offsets[next_offset++];
      }
      // Size 0 means the rest of the buffer: 1024 bytes bound at offset 256 give a range of 768.
      const std::uint64_t size = buffer->size != 0 ? buffer->size : buffer->buffer->desc.size - offset;
      glBindBufferRange(GL_UNIFORM_BUFFER, slot, gl_name(buffer->buffer->native), static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(size));
    } else if (const auto* view = std::get_if<std::shared_ptr<TextureView>>(&entry.resource)) {
      glActiveTexture(GL_TEXTURE0 + slot);
      glBindTexture(GL_TEXTURE_2D, native<GlTexture>((*view)->texture->native).name);
    } else if (const auto* sampler = std::get_if<std::shared_ptr<Sampler>>(&entry.resource)) {
      // GL attaches samplers to texture units, not to bindings of their own. The sampler is
      // therefore bound to the unit of each texture that the shader module pairs with it, which
      // may be several.
      for (const auto& texture : pipeline.desc.module->desc.textures) {
        if (texture.group == index && texture.sampler_binding == entry.binding) {
          glBindSampler(binding_slot(index, texture.texture_binding), native<GlSampler>((*sampler)->native).name);
        }
      }
    }
  }
}

// Makes the program current and sets the blend state, skipping both when the pass already uses
// this pipeline.
void GlDevice::use_pipeline(const RenderPipeline& pipeline, PassState& state) {
  PassBound& bound = state.bound;
  if (bound.pipeline == &pipeline) return;
  bound.pipeline = &pipeline;
  auto& program = native<GlProgram>(pipeline.native);
  if (program.program == 0) link_program(program, pipeline.desc, es_, program_cache());
  glUseProgram(program.program);
  // Uniform values stay with the program across passes, so the flip is written again whenever a
  // pass first uses the pipeline: 1 for a presenting target, -1 for an offscreen one.
  glUniform1f(program.flip_location, state.target->presents ? 1.0f : -1.0f);
  const auto& blend = pipeline.desc.blend;
  if (bound.blend == blend) return;
  // Enabling and the equation are needed once a pass; later pipelines change the factors only.
  if (!bound.blend) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
  }
  bound.blend = blend;
  glBlendFuncSeparate(blend_factor(blend.color.src), blend_factor(blend.color.dst), blend_factor(blend.alpha.src),
                      blend_factor(blend.alpha.dst));
}

// Rebinds a group when the group, its dynamic offsets or, if it has samplers, the shader module
// changed. A group of buffers alone compares a null module and so stays bound across pipelines.
// Empty slots are skipped.
void GlDevice::bind_groups(const RenderPipeline& pipeline, PassState& state) {
  for (std::uint32_t i = 0; i < state.groups.size(); ++i) {
    const SetBindGroup* set = state.groups[i];
    if (set == nullptr) continue;
    BoundGroup& bound = state.bound.groups[i];
    const ShaderModule* module = binds_samplers(*set->group) ? pipeline.desc.module.get() : nullptr;
    if (bound.group == set->group.get() && bound.dynamic_offsets == set->dynamic_offsets && bound.module == module) {
      continue;
    }
    bind_group(i, *set, pipeline);
    bound = {set->group.get(), set->dynamic_offsets, module};
  }
}

// A buffer already bound still goes through bind_vertices when the pipeline's layout differs from
// its recorded one, since its vertex array is then replaced. Forgetting the index buffer
// afterwards forces it to be bound into the array now current.
void GlDevice::bind_geometry(const RenderPipeline& pipeline, PassState& state) {
  PassBound& bound = state.bound;
  auto& vertices = native<GlBuffer>(state.vertices->native);
  // The index buffer's binding is part of the vertex array.
  if (bound.vertices != state.vertices || vertices.layout != pipeline.desc.vertex) {
    bind_vertices(vertices, pipeline.desc.vertex);
    bound.vertices = state.vertices;
    bound.indices = nullptr;
  }
  if (bound.indices == state.indices) return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_name(state.indices->native));
  bound.indices = state.indices;
}

void GlDevice::draw(const DrawIndexed& draw, PassState& state) {
  if (state.pipeline == nullptr || state.vertices == nullptr || state.indices == nullptr) {
    fatal("Draw without a pipeline, vertex buffer or index buffer");
  }
  if (draw.base_vertex != 0) fatal("Draws with a base vertex are not supported");
  const auto& pipeline = *state.pipeline;
  use_pipeline(pipeline, state);
  bind_groups(pipeline, state);
  bind_geometry(pipeline, state);
  // Indices are 32-bit and the start is given in bytes: first index 6 becomes offset 24.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(draw.index_count), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(std::uintptr_t{draw.first_index} * 4),
                          static_cast<GLsizei>(draw.instance_count));
}

}  // namespace qelt2::gpu::gl
