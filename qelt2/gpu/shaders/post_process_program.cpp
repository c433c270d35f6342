/*
 * Builds the post-process shader module for a given list of effect types. The fixed GLSL text
 * holds the uniform block, the helpers and one effect function that switches on a kind number;
 * main_of then writes a main that calls it once per type with the number as a literal. Colour is
 * sampled as premultiplied, worked on as straight colour by the stages in turn, and premultiplied
 * again on output. The first stage takes its settings from intensity, params and params2, the
 * later ones from the then_ members by position.
 */
#include <span>
#include <string>

#include "qelt2/gpu/shaders/fullscreen_vertex.h"
#include "qelt2/gpu/shaders/programs.h"

namespace qelt2::gpu::shaders {

namespace {

// Under std140 the block is 192 bytes: params at offset 16, time at 32, params2 at 48, bounds at
// 64, then_intensity at 80, then_params at 96 and then_params2 at 144. The pads fill the 16 bytes
// that time begins, and the buffer written by the renderer must follow the same layout. In effect,
// c is the incoming straight colour, k the intensity, and p and q the two parameter vectors. The
// bounds are in texture coordinates. S gives zero for alpha 0, which avoids a division by zero,
// and an unmatched kind returns c unchanged.
constexpr const char* post_process_fragment = R"(
layout(std140) uniform PostProcessUniforms {
  vec2 resolution;
  float effect_type;
  float intensity;
  vec4 params;
  float time;
  float _pad1;
  float _pad2;
  float _pad3;
  vec4 params2;
  vec4 bounds;
  vec4 then_intensity;
  vec4 then_params[3];
  vec4 then_params2[3];
} pp;
uniform sampler2D input_texture;
in vec2 v_uv;
out vec4 frag_color;

// Layers hold premultiplied colour; the effects work on straight colour.
vec4 S(vec2 at) {
  vec4 t = texture(input_texture, at);
  return t.a > 0.0 ? vec4(t.rgb / t.a, t.a) : vec4(0.0);
}
float lum(vec3 x) { return dot(x, vec3(0.299, 0.587, 0.114)); }
vec2 local_uv(vec2 at) { return (at - pp.bounds.xy) / max(pp.bounds.zw, vec2(0.001)); }
vec2 centre() { return pp.bounds.xy + pp.bounds.zw * 0.5; }

float hash(vec2 p) {
  vec3 p3 = fract(vec3(p.x, p.y, p.x) * 0.1031);
  p3 = p3 + dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}

vec3 rgb_to_hsv(vec3 c) {
  float v = max(c.r, max(c.g, c.b));
  float m = min(c.r, min(c.g, c.b));
  float d = v - m;
  float s = v > 0.0 ? d / v : 0.0;
  float h = 0.0;
  if (d > 0.001) {
    if (v == c.r) {
      h = (c.g - c.b) / d;
      if (h < 0.0) h += 6.0;
    } else if (v == c.g) {
      h = 2.0 + (c.b - c.r) / d;
    } else {
      h = 4.0 + (c.r - c.g) / d;
    }
  }
  return vec3(h / 6.0, s, v);
}

vec3 hsv_to_rgb(vec3 hsv) {
  float h6 = fract(hsv.x) * 6.0;
  float f = h6 - floor(h6);
  float v = hsv.z;
  float s = hsv.y;
  float p = v * (1.0 - s);
  float q = v * (1.0 - s * f);
  float t = v * (1.0 - s * (1.0 - f));
  int sector = int(mod(floor(h6), 6.0));
  if (sector == 0) return vec3(v, t, p);
  if (sector == 1) return vec3(q, v, p);
  if (sector == 2) return vec3(p, v, t);
  if (sector == 3) return vec3(p, q, v);
  if (sector == 4) return vec3(t, p, v);
  return vec3(v, p, q);
}

float grey(vec2 at) { return dot(S(at).rgb, vec3(0.333, 0.333, 0.333)); }

float sobel(vec2 at) {
  vec2 t = 1.0 / pp.resolution;
  float tl = grey(at + vec2(-t.x, -t.y));
  float tc = grey(at + vec2(0.0, -t.y));
  float tr = grey(at + vec2(t.x, -t.y));
  float l = grey(at + vec2(-t.x, 0.0));
  float r = grey(at + vec2(t.x, 0.0));
  float bl = grey(at + vec2(-t.x, t.y));
  float bc = grey(at + vec2(0.0, t.y));
  float br = grey(at + vec2(t.x, t.y));
  float gx = -tl - 2.0 * l - bl + tr + 2.0 * r + br;
  float gy = -tl - 2.0 * tc - tr + bl + 2.0 * bc + br;
  return sqrt(gx * gx + gy * gy);
}

float region_radius() { return max(pp.params.w * max(pp.bounds.z, pp.bounds.w), 0.001); }

vec4 effect(int kind, vec4 c, vec2 uv, float k, vec4 p, vec4 q) {
  vec2 res = pp.resolution;
  float time = pp.time;
  if (kind == 0) return vec4(mix(c.rgb, vec3(lum(c.rgb)), k), c.a);
  if (kind == 1) {
    float l = lum(c.rgb);
    return vec4(mix(c.rgb, vec3(l * 1.2, l * 1.0, l * 0.8), k), c.a);
  }
  if (kind == 2) return vec4(mix(c.rgb, 1.0 - c.rgb, k), c.a);
  if (kind == 3) {
    vec3 hsv = rgb_to_hsv(c.rgb);
    hsv = vec3(fract(hsv.x + p.x), clamp(hsv.y * p.y, 0.0, 1.0), clamp(hsv.z * p.z, 0.0, 1.0));
    return vec4(hsv_to_rgb(hsv), c.a);
  }
  if (kind == 4) return vec4(clamp(c.rgb * k, 0.0, 1.0), c.a);
  if (kind == 5) return vec4(clamp((c.rgb - 0.5) * k + 0.5, 0.0, 1.0), c.a);
  if (kind == 6) {
    float block = max(p.x, 1.0);
    return S(floor(uv * res / block) * block / res);
  }
  if (kind == 7) return vec4(mix(c.rgb, vec3(sobel(uv) * k), k), c.a);
  if (kind == 8) {
    vec2 o = vec2(p.x / res.x, 0.0);
    return vec4(S(uv + o).r, c.g, S(uv - o).b, c.a);
  }
  if (kind == 9) {
    float s = sin(uv.y * res.y * 3.14159 / p.x) * 0.5 + 0.5;
    vec2 e = uv - 0.5;
    return vec4(c.rgb * mix(1.0, s, k) * (1.0 - dot(e, e) * 2.0 * k), c.a);
  }
  if (kind == 10) {
    float a = p.x / res.x;
    float f = p.y;
    return S(uv + vec2(sin(uv.y * f + time) * a, cos(uv.x * f + time) * a * 0.5));
  }
  if (kind == 11) {
    float dist = length(local_uv(uv) - 0.5) * 2.0;
    float g = smoothstep(p.x, p.x - p.y, dist);
    return vec4(c.rgb * mix(1.0, g, k), c.a);
  }
  if (kind == 12) {
    float n = hash(uv * res + time * 100.0) * 2.0 - 1.0;
    return vec4(clamp(c.rgb + n * k, 0.0, 1.0), c.a);
  }
  if (kind == 13) {
    float block = max(p.x, 4.0);
    float row = floor(uv.y * res.y / block);
    float seed = floor(time * 8.0);
    vec2 at = uv;
    if (hash(vec2(row, seed)) > 1.0 - k * 0.3) at = uv + vec2((hash(vec2(row + 100.0, seed)) - 0.5) * k * 0.15, 0.0);
    float sh = k * 5.0 / res.x;
    float line = step(0.99 - k * 0.1, hash(vec2(uv.y * res.y, seed)));
    vec4 centre_texel = S(at);
    return vec4(S(at + vec2(sh, 0.0)).r + line * 0.1, centre_texel.g, S(at - vec2(sh, 0.0)).b - line * 0.1,
                centre_texel.a);
  }
  if (kind == 14) {
    float n = hash(uv * res * 0.5 + time * 10.0);
    return vec4(c.rgb, n > k ? c.a : 0.0);
  }
  if (kind == 15) {
    vec2 d = uv - centre();
    float r = length(d);
    float fall = max(1.0 - r / region_radius(), 0.0);
    float angle = atan(d.y, d.x) + p.z * fall * fall;
    return S(centre() + vec2(cos(angle), sin(angle)) * r);
  }
  if (kind == 16) {
    vec2 d = uv - centre();
    float r = length(d);
    float radius = region_radius();
    if (r / radius >= 1.0) return c;
    float f = 1.0 - r / radius;
    vec2 direction = r > 0.0001 ? d / r : vec2(0.0);
    return S(centre() + direction * (r * (1.0 - p.z * f * f)));
  }
  if (kind == 17) return vec4(mix(p.xyz, q.xyz, lum(c.rgb)), c.a);
  if (kind == 18) return vec4(mix(c.rgb, mix(p.xyz, q.xyz, lum(c.rgb)), k), c.a);
  if (kind == 19) return c.a > 0.01 ? vec4(p.xyz, p.w * c.a) : vec4(0.0);
  if (kind == 20) {
    float a = p.x / res.x;
    float t = time * p.y;
    float x = sin(uv.y * 12.0 + t * 3.0) * a + sin(uv.y * 24.0 + t * 5.0) * a * 0.4 +
              sin(uv.y * 48.0 + t * 7.0) * a * 0.15;
    float y = cos(uv.x * 10.0 + t * 2.5) * a * 0.7 + cos(uv.x * 20.0 + t * 4.0) * a * 0.3;
    return S(uv + vec2(x, y));
  }
  if (kind == 21) {
    vec2 d = uv - centre();
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 12; ++i) sum += S(uv - d * (float(i) / 11.0) * k * 0.1);
    return sum / 12.0;
  }
  if (kind == 22) {
    float g = max(p.y, 0.01);
    return vec4(clamp(pow(clamp(c.rgb + p.x, 0.0, 1.0), vec3(1.0 / g)) * p.z, 0.0, 1.0), c.a);
  }
  if (kind == 23) {
    float edge = sobel(uv);
    float s = sin(uv.y * res.y * 3.14159 / 2.0) * 0.5 + 0.5;
    vec3 base = c.rgb * 0.2 + p.xyz * edge * 2.0;
    return vec4(base * mix(1.0, s, 0.3) * k, c.a * 0.7 * k);
  }
  if (kind == 24) {
    vec2 l = local_uv(uv) - 0.5;
    float r = length(l);
    float amount = p.x * (r * 2.0) * (r * 2.0) * (p.y - 1.0);
    vec2 direction = r > 0.001 ? l / r : vec2(0.0);
    vec2 at = uv + direction * amount * 0.1;
    float split = amount * 0.005;
    vec4 centre_texel = S(at);
    return vec4(S(at + direction * split).r, centre_texel.g, S(at - direction * split).b, centre_texel.a);
  }
  if (kind == 25) {
    float bright = max(lum(c.rgb) - p.x, 0.0) / max(1.0 - p.x, 0.001);
    vec2 d = uv - centre();
    float g1 = max(lum(S(centre() - d * 0.5).rgb) - p.x, 0.0);
    float g2 = max(lum(S(centre() - d).rgb) - p.x, 0.0);
    vec3 flare = vec3(1.0, 0.9, 0.7) * (bright * 0.5 + g1 * 0.3 + g2 * 0.2);
    return vec4(c.rgb + flare * k * (1.0 - smoothstep(0.0, 1.0, length(d))), c.a);
  }
  if (kind == 26) {
    vec2 l = local_uv(uv);
    float g = dot(l - 0.5, vec2(cos(p.x), sin(p.x))) + 0.5 + hash(uv * res * 0.3) * 0.15;
    return vec4(c.rgb, c.a * smoothstep(k - 0.05, k + 0.05, g));
  }
  return c;
}

// What a stage's result is once stored in a layer and read back, but for the rounding.
vec4 stored(vec4 r) {
  vec4 t = clamp(vec4(r.rgb * r.a, r.a), 0.0, 1.0);
  return t.a > 0.0 ? vec4(t.rgb / t.a, t.a) : vec4(0.0);
}
)";

// The program's main: the first stage reads the layer, each later one the stage before it.
std::string main_of(int effect_type, std::span<const int> then) {
  // The kind is written into the source as a number, so effect_type in the block plays no part in
  // the choice. S turns the layer's texel into straight colour before the first stage sees it.
  std::string body = "void main() {\n  vec4 result = effect(" + std::to_string(effect_type) +
                     ", S(v_uv), v_uv, pp.intensity, pp.params, pp.params2);\n";
  // For the types 0 and 4, the body calls effect(0, S(v_uv), ...) with the main settings, then
  // effect(4, stored(result), ...) with then_intensity[0], then_params[0] and then_params2[0]. The
  // parameter arrays have three elements, so there can be three later stages at most, four types
  // in all.
  for (std::size_t i = 0; i < then.size(); ++i) {
    const std::string at = "[" + std::to_string(i) + "]";
    // A stage hands its result on only through the colour argument. S still samples the input
    // layer, so an effect that returns a sample, such as kind 6, gives layer texels whatever ran
    // before it. Passing through stored keeps a chain equal to separate passes: red 1.5 at alpha
    // 0.8 premultiplies to 1.2, is clamped to 1 and comes back as 1.25.
    body += "  result = effect(" + std::to_string(then[i]) + ", stored(result), v_uv, pp.then_intensity" + at +
            ", pp.then_params" + at + ", pp.then_params2" + at + ");\n";
  }
  // Layers hold premultiplied colour, so the straight result is multiplied by its alpha on the way
  // out: full red at alpha 0.5 is written as 0.5. Without this step translucent pixels would come
  // out too bright.
  return body + "  frag_color = vec4(result.rgb * result.a, result.a);\n}\n";
}

}  // namespace

// Gives a separate program for each list of types. Order matters, because every stage works on the
// colour left by the one before: inverting and then brightening differs from brightening and then
// inverting.
ShaderModuleDescriptor post_process_program(std::span<const int> effect_types) {
  ShaderModuleDescriptor desc;
  std::string label = "PostProcess Shader";
  // The label spells out the list in order, so the types 0 and 4 give "PostProcess Shader 0 4" and
  // programs for different lists can be told apart. An empty list keeps the bare name.
  for (const int type : effect_types) label += " " + std::to_string(type);
  desc.label = label;
  // The fragment stage reads v_uv, so the vertex source paired with it has to write that name. The
  // empty list needs its own branch below, since effect_types[0] and subspan(1) require at least
  // one element. It passes -1, which matches no kind, so the layer is drawn unchanged.
  desc.vertex_source = fullscreen_vertex;
  // The types are constants of the program, so the compiler keeps those effects' code alone.
  desc.fragment_source = std::string(post_process_fragment) +
                         (effect_types.empty() ? main_of(-1, {}) : main_of(effect_types[0], effect_types.subspan(1)));
  // The names here must match the GLSL text: the block goes by its block name, not by the instance
  // name pp, and the texture by its sampler's name.
  desc.buffers = {{0, 0, "PostProcessUniforms"}};
  desc.textures = {{1, 0, 1, "input_texture"}};
  return desc;
}

}  // namespace qelt2::gpu::shaders
