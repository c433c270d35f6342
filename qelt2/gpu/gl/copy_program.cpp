/*
 * Draws one quad whose fragment shader fetches each source texel and writes it to the destination.
 * The first copy links the program and looks up its uniforms; later copies reuse them. Each copy
 * sets the framebuffer, viewport, scissor, program and texture it needs, and leaves them set.
 */
#include "qelt2/gpu/gl/copy_program.h"

#include "qelt2/gpu/gl/gl_objects.h"

namespace qelt2::gpu::gl {

namespace {

// The corners come from gl_VertexID, so the quad needs no vertex buffer.
constexpr const char* VERTEX = R"(#version 330 core
const vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";

// A fetch from an sRGB texture decodes; the bytes are encoded again exactly, rounded to the
// eight bits they came from.
constexpr const char* FRAGMENT = R"(#version 330 core
uniform sampler2D source;
uniform int flipped_rows;
uniform bool decoded;
out vec4 frag_color;
vec3 encoded(vec3 linear) {
  vec3 low = linear * 12.92;
  vec3 high = 1.055 * pow(max(linear, vec3(0.0031308)), vec3(1.0 / 2.4)) - 0.055;
  return mix(high, low, lessThan(linear, vec3(0.0031308)));
}
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  if (flipped_rows > 0) p.y = flipped_rows - 1 - p.y;
  vec4 texel = texelFetch(source, p, 0);
  if (decoded) texel.rgb = encoded(texel.rgb);
  frag_color = round(texel * 255.0) / 255.0;
}
)";

// The texture unit the copy binds its source to, above those the renderer's groups use.
constexpr GLuint COPY_UNIT = 15;

}  // namespace

CopyProgram::~CopyProgram() {
  // GL ignores the name 0, so a program that never copied can be destroyed too.
  glDeleteVertexArrays(1, &vertex_array_);
  glDeleteProgram(program_);
}

void CopyProgram::link(const ProgramCache* cache) {
  program_ = linked_program(VERTEX, FRAGMENT, "Copy", cache);
  glUseProgram(program_);
  // The unit is stored in the program, so setting it once is enough.
  glUniform1i(glGetUniformLocation(program_, "source"), static_cast<GLint>(COPY_UNIT));
  flipped_rows_ = glGetUniformLocation(program_, "flipped_rows");
  decoded_ = glGetUniformLocation(program_, "decoded");
  // The core profile draws nothing without a bound vertex array, even when it has no attributes.
  glGenVertexArrays(1, &vertex_array_);
}

void CopyProgram::copy(const Texture& source, const TextureView& destination, const ScissorRect& area,
                       const ProgramCache* cache) {
  if (program_ == 0) link(cache);
  const auto rows = static_cast<GLint>(destination.size.height);
  glBindFramebuffer(GL_FRAMEBUFFER, destination.texture ? framebuffer_of(*destination.texture) : 0);
  glViewport(0, 0, static_cast<GLsizei>(destination.size.width), rows);
  // The shader already writes encoded bytes, and GL would encode them a second time.
  glDisable(GL_FRAMEBUFFER_SRGB);
  glDisable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  const auto top = static_cast<GLint>(area.y);
  const auto height = static_cast<GLint>(area.height);
  // GL counts rows from the bottom, so for a presenting view of 100 rows an area at 10 with height
  // 20 starts at 100 - 10 - 20 = 70.
  glScissor(static_cast<GLint>(area.x), destination.presents ? rows - top - height : top,
            static_cast<GLsizei>(area.width), height);
  glUseProgram(program_);
  // With 100 rows, bottom row 0 then fetches source row 99; 0 turns the flip off.
  glUniform1i(flipped_rows_, destination.presents ? rows : 0);
  glUniform1i(decoded_, is_srgb(source.desc.format) ? 1 : 0);
  glActiveTexture(GL_TEXTURE0 + COPY_UNIT);
  glBindTexture(GL_TEXTURE_2D, native<GlTexture>(source.native).name);
  glBindSampler(COPY_UNIT, 0);
  glBindVertexArray(vertex_array_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace qelt2::gpu::gl
