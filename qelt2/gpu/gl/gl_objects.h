#pragma once

#include <epoxy/gl.h>

#include <optional>
#include <string>

#include "qelt2/gpu/objects.h"

namespace qelt2::gpu::gl {

struct GlBuffer final : Native {
  GLuint name = 0;
  // A vertex buffer's attributes, given once in a vertex array of its own: the software
  // rasteriser takes a vertex array whose attributes are given again and again for one of another
  // layout and builds its vertex stage a second time, at a window's first frame too.
  GLuint vertex_array = 0;
  std::optional<VertexLayout> layout;
  ~GlBuffer() override {
    glDeleteVertexArrays(1, &vertex_array);
    glDeleteBuffers(1, &name);
  }
};

struct GlTexture final : Native {
  GLuint name = 0;
  GLuint framebuffer = 0;  // made on first use as a target or copy end
  ~GlTexture() override {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &name);
  }
};

struct GlSampler final : Native {
  GLuint name = 0;
  ~GlSampler() override { glDeleteSamplers(1, &name); }
};

// Linked at its first draw: a window links only the programs it draws with, and its first frame
// does not wait for the others.
struct GlProgram final : Native {
  GLuint program = 0;
  GLint flip_location = -1;
  ~GlProgram() override { glDeleteProgram(program); }
};

template <typename T>
T& native(const std::unique_ptr<Native>& object) {
  return static_cast<T&>(*object);
}

// The texture unit of a texture binding and the block binding of a buffer binding.
constexpr GLuint binding_slot(std::uint32_t group, std::uint32_t binding) { return group * 4 + binding; }

// The texture's framebuffer, made on first use.
GLuint framebuffer_of(const Texture& texture);

class ProgramCache;

// A program of the two stages' whole sources, from the cache when it keeps it, else compiled,
// linked and kept there; a GLSL error is a broken invariant.
GLuint linked_program(const std::string& vertex_source, const std::string& fragment_source, const std::string& label,
                      const ProgramCache* cache);

struct StageSources {
  std::string vertex;
  std::string fragment;
};

// The whole sources of the pipeline's two stages.
StageSources stage_sources(const RenderPipelineDescriptor& desc, bool es);

// The pipeline's program with its resources bound to their slots.
void link_program(GlProgram& into, const RenderPipelineDescriptor& desc, bool es, const ProgramCache* cache);

}  // namespace qelt2::gpu::gl
