/*
 * Builds the GLSL sources and binding lists for the programs that draw boxes, text, images,
 * shadows and lines. One vertex stage serves them all; it passes the vertex attributes through,
 * and each fragment stage decides what the data vectors mean. Fragment sources are joined from
 * shared pieces, and each main ends by passing its colour to apply_clip, in a rounded or a square
 * form chosen per program.
 */
#include <cstdint>
#include <string>

#include "qelt2/gpu/shaders/programs.h"

namespace qelt2::gpu::shaders {

namespace {

// Both stages embed this text, and its std140 layout must stay in step with the C++ Uniforms
// struct: 8 + 4 + 4 + 16 + 16 = 48 bytes. The padding float brings clip_rect to byte 16, where a
// vec4 may start.
constexpr const char* uniforms_block = R"(
layout(std140) uniform Uniforms {
  vec2 resolution;
  float time;
  float _padding;
  vec4 clip_rect;
  vec4 clip_corner_radius;
} u;
)";

// Logical y runs down and clip-space y runs up, so y is flipped. At resolution 800 × 600, position
// (200, 150) becomes (−0.5, 0.5). The logical position is passed on too, since the clip and line
// stages measure distances in it.
constexpr const char* geometry_vertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 data;
layout(location = 4) in vec4 data2;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_data;
out vec4 v_data2;
out vec2 v_position;
void main() {
  gl_Position = qelt_target(vec4(position.x / u.resolution.x * 2.0 - 1.0,
                                 1.0 - position.y / u.resolution.y * 2.0, 0.0, 1.0));
  v_uv = uv;
  v_color = color;
  v_data = data;
  v_data2 = data2;
  v_position = position;
}
)";

// Shared by every geometry fragment stage: its inputs and the rounded-box distance.
constexpr const char* geometry_fragment_common = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_data;
in vec4 v_data2;
in vec2 v_position;
out vec4 frag_color;

float box_distance(vec2 p, vec2 h, float r) {
  vec2 q = abs(p) - h + r;
  return min(max(q.x, q.y), 0.0) + length(max(q, vec2(0.0))) - r;
}

float quadrant_radius(vec2 p, vec4 radii) {
  if (p.x < 0.0) return p.y < 0.0 ? radii.x : radii.w;
  return p.y < 0.0 ? radii.y : radii.z;
}

// An outer box shadow's box: data holds the blur, the mean radius and the box's size.
vec2 shadow_point() { return (v_uv - 0.5) * (v_data.zw + 2.0 * v_data.x); }
vec2 shadow_half_size() { return v_data.zw * 0.5; }
float shadow_radius(vec2 half_size) { return min(v_data.y, min(half_size.x, half_size.y)); }

// Full inside the box (`d` from its edge), then a Gaussian fall-off of a third of the blur.
vec4 box_shadow(float d) {
  float sigma = max(v_data.x / 3.0, 0.001);
  float alpha = d <= 0.0 ? 1.0 : exp(-d * d / (2.0 * sigma * sigma));
  return vec4(v_color.rgb, v_color.a * alpha);
}

vec4 box_shadow() {
  vec2 half_size = shadow_half_size();
  return box_shadow(box_distance(shadow_point(), half_size, shadow_radius(half_size)));
}

// Every geometry stage reads all of its inputs, as the rect stage does: a software rasteriser
// then builds one triangle set-up routine for all the stages instead of one for each.
vec4 reading_all_inputs(vec4 c) {
  vec4 sum = v_color + v_data + v_data2 + vec4(v_uv, v_position);
  return sum.x + sum.y + sum.z + sum.w < -1e30 ? vec4(0.0) : c;
}
)";

// The clip's rounded corners, which every geometry stage applies last.
constexpr const char* rounded_clip = R"(
vec4 apply_clip(vec4 c) {
  c = reading_all_inputs(c);
  if (all(lessThanEqual(u.clip_corner_radius, vec4(0.0)))) return c;
  vec2 half_size = u.clip_rect.zw * 0.5;
  vec2 p = v_position - (u.clip_rect.xy + half_size);
  float d = box_distance(p, half_size, quadrant_radius(p, u.clip_corner_radius));
  float aa = fwidth(d) * 0.75;
  float alpha = 1.0 - smoothstep(-aa, aa, d);
  if (c.a * alpha < 0.001) discard;
  return vec4(c.rgb, c.a * alpha);
}
)";

// What the rounded clip does where the clip has no rounded corner.
constexpr const char* square_clip = R"(
vec4 apply_clip(vec4 c) { return reading_all_inputs(c); }
)";

// Several values share one float. A colour is r × 65536 + g × 256 + b, so 16744448 unpacks to
// (255, 128, 0). With a plain border, data2.z may give the width and data2.w height × 256 + alpha:
// 10368 is height 40, alpha 128 / 255. Otherwise the size comes from uv derivatives. With side
// borders, data2.z is left × 256 + top, so 513 means 2 and 1; data2.w packs right and bottom
// alike, and data2.x of −1.5 means alpha 0.5. Modes are tested from the lowest up, as a shadow
// would also pass the ring test.
constexpr const char* rect_fragment = R"(
vec3 unpack_color(float v) {
  float r = floor(v / 65536.0);
  float g = floor((v - r * 65536.0) / 256.0);
  float b = v - r * 65536.0 - g * 256.0;
  return vec3(r, g, b) / 255.0;
}

// The fill mixed towards the border colour by `mask`, faded by `outer`; invisible fragments go.
vec4 with_border(float mask, float border_alpha, float outer) {
  float alpha = mix(v_color.a, border_alpha, mask) * outer;
  if (alpha < 0.001) discard;
  return vec4(mix(v_color.rgb, unpack_color(v_data2.y), mask), alpha);
}

vec2 derived_size() {
  return vec2(1.0 / max(abs(dFdx(v_uv).x), 0.0001), 1.0 / max(abs(dFdy(v_uv).y), 0.0001));
}

// The radius of the corner whose quarter of the quad holds uv.
float uv_radius() {
  if (v_uv.x < 0.5) return v_uv.y < 0.5 ? v_data.x : v_data.w;
  return v_uv.y < 0.5 ? v_data.y : v_data.z;
}

// `d` and `aa` are the outer edge's distance and anti-aliasing width.
vec4 outline_ring(vec2 p, vec2 size, float r_o, float d_outer, float aa) {
  float ring = v_data2.z;
  float d_inner = box_distance(p, max(size * 0.5 - ring, vec2(0.0)), max(r_o - ring, 0.0));
  float alpha = smoothstep(aa, -aa, d_outer) * smoothstep(-aa, aa, d_inner);
  if (alpha < 0.001) discard;
  return vec4(v_color.rgb, v_color.a * alpha);
}

float side_mask(float width, float distance_to_edge) {
  return width > 0.5 ? 1.0 - smoothstep(width - 0.5, width + 0.5, distance_to_edge) : 0.0;
}

// The border mask of side borders, each side with its own width.
float side_borders(vec2 size) {
  float left = floor(v_data2.z / 256.0);
  float top = v_data2.z - left * 256.0;
  float right = floor(v_data2.w / 256.0);
  float bottom = v_data2.w - right * 256.0;
  return max(max(side_mask(left, v_uv.x * size.x), side_mask(right, (1.0 - v_uv.x) * size.x)),
             max(side_mask(top, v_uv.y * size.y), side_mask(bottom, (1.0 - v_uv.y) * size.y)));
}

// data2.x: a border width, or a mode: -1 to -2 side borders, -3 an outline ring, -5 a box shadow.
// The rounded edge's distance is worked out once for every mode: a software rasteriser runs
// each branch for every pixel.
vec4 rect_color() {
  float max_radius = max(max(v_data.x, v_data.y), max(v_data.z, v_data.w));
  float border = v_data2.x;
  bool given = !(border < -0.5) && v_data2.z > 0.5;
  vec2 size = given ? vec2(v_data2.z, floor(v_data2.w / 256.0)) : derived_size();
  float border_alpha = given ? (v_data2.w - size.y * 256.0) / 255.0 : 1.0;
  // A shadow's distance is to its own box, inside the blur around it.
  bool shadow = border < -4.5;
  vec2 p = shadow ? shadow_point() : (v_uv - 0.5) * size;
  vec2 half_size = shadow ? shadow_half_size() : size * 0.5;
  float radius = shadow ? shadow_radius(half_size) : uv_radius();
  float d = box_distance(p, half_size, radius);
  float aa = fwidth(d) * 0.75;
  float outer = 1.0 - smoothstep(-aa, aa, d);
  if (shadow) return box_shadow(d);
  if (border < -2.5) return outline_ring(p, size, radius, d, aa);
  if (max_radius < 0.5 && border < 0.5 && !(border < -0.5)) return v_color;
  if (max_radius >= 0.5 && border < 0.5 && !(border < -0.5)) return vec4(v_color.rgb, v_color.a * outer);
  // A border left: one call mixes it in, whichever kind of border it is.
  float edge = min(min(v_uv.x * size.x, (1.0 - v_uv.x) * size.x), min(v_uv.y * size.y, (1.0 - v_uv.y) * size.y));
  float mask;
  if (border < -0.5) {
    mask = side_borders(size);
    border_alpha = -v_data2.x - 1.0;
  } else if (max_radius < 0.5) {
    mask = 1.0 - smoothstep(border - 0.5, border + 0.5, edge);
    outer = 1.0;
  } else {
    mask = smoothstep(-border - 0.5, -border + 0.5, d);
  }
  return with_border(mask, border_alpha, outer);
}

void main() { frag_color = apply_clip(rect_color()); }
)";

// The text stage's modes over `texel_at`, which the program's lookup defines.
constexpr const char* text_fragment = R"(
void main() {
  vec4 texel = texel_at(v_uv);
  vec4 c;
  if (v_data.x > 1.5) {
    c = texel * v_color;
  } else if (v_data.x > 0.5) {
    c = texel;
  } else {
    c = vec4(v_color.rgb, v_color.a * smoothstep(0.0, 1.0, texel.a));
  }
  frag_color = apply_clip(c);
}
)";

// The quad must cover the box plus the blur on each side. For a blur of 12, sigma is 4: four units
// outside the box alpha is exp(−0.5) ≈ 0.61, and at the quad's side, 12 out, about 0.01. The rect
// stage's shadow mode uses the same fall-off, so a change to it shows in both.
constexpr const char* shadow_fragment = R"(
void main() { frag_color = apply_clip(box_shadow()); }
)";

// The shade deepens with distance outside a box shrunk by half the blur and moved by data2.xy.
// With a 40 × 40 box, blur 8 and no offset, the inner half-size is 20 − 4 = 16, so along the
// middle alpha is 0 at 16 from the centre and smoothstep(0, 8, 4) = 0.5 at the edge.
constexpr const char* inner_shadow_fragment = R"(
void main() {
  float blur = v_data.x;
  float corner = v_data.y;
  vec2 half_size = v_data.zw * 0.5;
  vec2 p = (v_uv - 0.5) * v_data.zw;
  if (box_distance(p, half_size, min(corner, min(half_size.x, half_size.y))) > 0.0) discard;
  float contract = blur * 0.5;
  vec2 inner_half = max(half_size - contract, vec2(0.0));
  float inner_radius = max(corner - contract, 0.0);
  float d_inner = box_distance(p - v_data2.xy, inner_half, min(inner_radius, min(inner_half.x, inner_half.y)));
  float alpha = smoothstep(0.0, blur, d_inner);
  if (alpha < 0.001) discard;
  frag_color = apply_clip(vec4(v_color.rgb, v_color.a * alpha));
}
)";

// Clamping t makes points beyond the segment measure to its nearest end, which gives round caps.
// Width 4 and feather 1 give full alpha up to 1 from the centre line, half at 2 and none from 3.
// The ends must differ, since the squared length of ab is a divisor.
constexpr const char* line_fragment = R"(
void main() {
  vec2 a = v_data2.xy;
  vec2 b = v_data2.zw;
  float width = v_data.x;
  float feather = v_data.y;
  vec2 ab = b - a;
  float t = clamp(dot(v_position - a, ab) / dot(ab, ab), 0.0, 1.0);
  float dist = length(v_position - (a + t * ab));
  float alpha = 1.0 - smoothstep(width * 0.5 - feather, width * 0.5 + feather, dist);
  if (alpha < 0.004) discard;
  frag_color = apply_clip(vec4(v_color.rgb, v_color.a * alpha));
}
)";

// The coordinates address the whole texture, so unlike glyphs they need no rescaling.
constexpr const char* image_lookup = R"(
uniform sampler2D font_atlas;
vec4 texel_at(vec2 uv) { return texture(font_atlas, uv); }
)";

ShaderModuleDescriptor geometry(const std::string& name, const std::string& fragment, CornerClip clip) {
  // The rounded form also handles sharp clips, as it returns early when no radius is above zero;
  // the square form applies no corner mask, so it suits only clips without rounded corners.
  const bool rounded = clip == CornerClip::Rounded;
  ShaderModuleDescriptor desc;
  desc.label = (rounded ? "" : "Square ") + name + " Shader";
  desc.vertex_source = std::string(uniforms_block) + geometry_vertex;
  // The order matters, as GLSL needs names declared before use: the clip piece uses the block and
  // box_distance, and the fragment calls apply_clip.
  desc.fragment_source =
      std::string(uniforms_block) + geometry_fragment_common + (rounded ? rounded_clip : square_clip) + fragment;
  desc.buffers = {{0, 0, "Uniforms"}};
  return desc;
}

ShaderModuleDescriptor sampling(const std::string& name, const std::string& lookup, CornerClip clip) {
  // The lookup must come first, since it defines the texel_at that the shared text stage calls.
  // That stage reads data.x: 2 multiplies texel and colour, 1 shows the texel as it is, and 0 uses
  // the texel's alpha as coverage.
  auto desc = geometry(name, lookup + text_fragment, clip);
  desc.textures = {{1, 0, 1, "font_atlas"}};
  return desc;
}

// Glyph coordinates address the whole page; the texture holds its top rows, a power of two
// of them, so the scaled coordinate hits the very texel it did on a whole page.
std::string glyph_lookup(std::uint32_t page_size) {
  // The page size is written into the source, with ".0" to make a float literal, so each page size
  // needs its own program. With a page of 1024 and a texture of 256 rows, uv.y 0.125 becomes 0.5,
  // and both name row 128.
  return "uniform sampler2D font_atlas;\n"
         "vec4 texel_at(vec2 uv) {\n"
         "  float rows = float(textureSize(font_atlas, 0).y);\n"
         "  return texture(font_atlas, vec2(uv.x, uv.y * (" + std::to_string(page_size) + ".0 / rows)));\n"
         "}\n";
}

}  // namespace

ShaderModuleDescriptor rect_program(CornerClip clip) { return geometry("Rect", rect_fragment, clip); }

ShaderModuleDescriptor text_program(std::uint32_t page_size, CornerClip clip) {
  return sampling("Text", glyph_lookup(page_size), clip);
}

ShaderModuleDescriptor image_program(CornerClip clip) { return sampling("Image", image_lookup, clip); }

ShaderModuleDescriptor shadow_program(CornerClip clip) { return geometry("Shadow", shadow_fragment, clip); }

ShaderModuleDescriptor inner_shadow_program(CornerClip clip) {
  return geometry("Inner Shadow", inner_shadow_fragment, clip);
}

ShaderModuleDescriptor line_program(CornerClip clip) { return geometry("Line", line_fragment, clip); }

}  // namespace qelt2::gpu::shaders
