/*
 * Turns a pipeline's shader module into a linked GL program. The sources are completed with a
 * version line and a helper, then either loaded from the program cache or compiled and linked, and
 * finally the program's blocks and samplers are pointed at the slots the device binds to.
 */
#include <string>

#include "qelt2/core/fatal.h"
#include "qelt2/gpu/gl/gl_objects.h"
#include "qelt2/gpu/gl/program_cache.h"

namespace qelt2::gpu::gl {

namespace {

// GLSL wants the version line first, so this goes ahead of everything else. ES fragment shaders
// have no default float precision, hence the explicit ones.
std::string prelude(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// qelt_target mirrors a position vertically when the uniform is -1: y 0.5 becomes -0.5.
constexpr const char* vertex_helpers =
    "uniform float qelt_y_flip;\n"
    "vec4 qelt_target(vec4 p) { return vec4(p.x, p.y * qelt_y_flip, p.z, p.w); }\n";

GLuint compile(GLenum stage, const std::string& source, const std::string& label) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Longer logs are cut to what fits, terminator included.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    fatal("Shader " + label + " does not compile: " + log);
  }
  return shader;
}

void bind_resources(GLuint program, const ShaderModuleDescriptor& module) {
  // glUniform1i acts on the program in use, so this must come first.
  glUseProgram(program);
  for (const auto& buffer : module.buffers) {
    const GLuint block = glGetUniformBlockIndex(program, buffer.name.c_str());
    // Blocks and uniforms the shader does not use may be dropped by the linker and are skipped.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, binding_slot(buffer.group, buffer.binding));
  }
  for (const auto& texture : module.textures) {
    const GLint location = glGetUniformLocation(program, texture.name.c_str());
    if (location >= 0) glUniform1i(location, static_cast<GLint>(binding_slot(texture.group, texture.texture_binding)));
  }
}

}  // namespace

GLuint linked_program(const std::string& vertex_source, const std::string& fragment_source, const std::string& label,
                      const ProgramCache* cache) {
  const GLuint program = glCreateProgram();
  const std::string sources = ProgramCache::sources_of(vertex_source, fragment_source);
  if (cache && cache->load(program, sources)) return program;
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, label);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source, label);
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Asked before linking, because GL applies program parameters at the next link.
  if (cache) cache->ask_for_binary(program);
  glLinkProgram(program);
  // A deleted shader lives on while attached, so detaching is what lets it be freed.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    fatal("Shader " + label + " does not link: " + log);
  }
  if (cache) cache->store(program, sources);
  return program;
}

StageSources stage_sources(const RenderPipelineDescriptor& desc, bool es) {
  const auto& module = desc.module->desc;
  return {prelude(es) + vertex_helpers + module.vertex_source, prelude(es) + module.fragment_source};
}

// Slots are assigned after a cache load too, since loading a binary resets uniforms like a link
// does.
void link_program(GlProgram& into, const RenderPipelineDescriptor& desc, bool es, const ProgramCache* cache) {
  const auto& module = desc.module->desc;
  const StageSources sources = stage_sources(desc, es);
  into.program = linked_program(sources.vertex, sources.fragment, module.label, cache);
  bind_resources(into.program, module);
  into.flip_location = glGetUniformLocation(into.program, "qelt_y_flip");
}

}  // namespace qelt2::gpu::gl
