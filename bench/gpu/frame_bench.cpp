/*
 * Renders one synthetic display list in three settings: through the batcher alone, through a
 * renderer on the fake device, and through a renderer on a real GL device. paint() fills the list
 * before the timed loop, so the cost of painting is in none of the results. The two GL benchmarks
 * share one lazily created context and device, and each skips itself when no context can be made.
 * The benchmark argument, where there is one, switches the blurred panel on or off.
 */
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>

#include "qelt2/gpu/fake/fake_device.h"
#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/gl/headless_context.h"
#include "qelt2/gpu/renderer/renderer.h"

// A 1280 × 800 frame of 2,000 painted nodes, split into its phases: batching alone, the CPU
// side of a whole frame (batching, uploads, plan, recording) on the recording device, and the
// whole frame on llvmpipe until the GPU has finished, redrawn whole or after one hover.
namespace {

using namespace qelt2;
using render::display_list::Border;
using render::display_list::CornerRadii;
using render::display_list::DisplayList;
using render::display_list::LayerEffect;

constexpr std::uint32_t WIDTH = 1280;
constexpr std::uint32_t HEIGHT = 800;
constexpr int NODES = 2000;
constexpr int NO_HOVER = -1;

// Lays the nodes out as 40 columns of 32 by 50 rows of 16, which fills 1280 × 800 exactly. Node
// 1234, for example, falls in column 34 of row 30, at x = 1088, y = 480. Pushes and pops balance
// only while NODES stays a multiple of 20.
void paint(DisplayList& list, bool blur_region, int hovered = NO_HOVER) {
  list.clear();
  list.set_viewport(WIDTH, HEIGHT);
  list.push_rounded_rect({0, 0, WIDTH, HEIGHT}, {0.95f, 0.95f, 0.97f, 1}, {});
  for (int i = 0; i < NODES; ++i) {
    const float x = static_cast<float>(i % 40) * 32, y = static_cast<float>(i / 40) * 16;
    // A clip opens at every twentieth node and closes after the nineteenth that follows, so it
    // holds half a row: 20 × 32 = 640 wide.
    if (i % 20 == 0) list.push_clip_rounded({x, y, 640, 160}, CornerRadii::all(8));
    if (i % 10 == 0) list.push_box_shadow({x, y, 30, 14}, {0, 0, 0, 0.3f}, CornerRadii::all(3), 0, 1, 4, false);
    // Only the fill colour depends on the hover, so lists painted with different `hovered` values
    // hold the same commands in the same order. NO_HOVER is negative and matches no node.
    const Color fill = i == hovered ? Color{0.3f, 0.5f, 1, 1} : Color{0.2f, 0.4f, 0.9f, 1};
    list.push_rounded_rect_bordered({x, y, 30, 14}, fill, CornerRadii::all(3),
                                    Border{{0.1f, 0.1f, 0.1f, 1}, 1});
    if (i % 4 == 0) list.push_text(std::to_string(i), {x + 2, y, 28, 14}, {1, 1, 1, 1}, 10);
    if (i % 20 == 19) list.pop_clip();
  }
  // Pushed last, so that the nodes are already there to serve as the backdrop of the blur.
  if (blur_region) {
    list.push_effect({LayerEffect::BACKDROP_BLUR, 32}, {340, 200, 600, 400});
    list.push_rounded_rect({340, 200, 600, 400}, {1, 1, 1, 0.4f}, CornerRadii::all(16));
    list.pop_effect();
  }
}

struct GlBench {
  std::unique_ptr<gpu::gl::HeadlessContext> context;
  std::unique_ptr<gpu::gl::GlDevice> device;
};

// The lambda runs once and its result is kept, null included, so a failed creation is not tried
// again. The context is created before the device, and neither is destroyed at exit.
GlBench* gl_bench() {
  static GlBench* bench = [] {
    auto context = gpu::gl::HeadlessContext::create();
    if (!context) return static_cast<GlBench*>(nullptr);
    return new GlBench{std::move(*context), std::make_unique<gpu::gl::GlDevice>()};
  }();
  return bench;
}

// The shared context, or nothing with the benchmark marked skipped.
GlBench* gl_bench_or_skip(benchmark::State& state) {
  GlBench* gl = gl_bench();
  // SkipWithError does not leave the benchmark function, so a caller has to return by itself on
  // null.
  if (gl == nullptr) state.SkipWithError("no EGL display");
  return gl;
}

// A renderer drawing the benchmark window into an offscreen surface.
struct LlvmpipeScene {
  explicit LlvmpipeScene(GlBench& gl)
      : renderer(*gl.device, gpu::TextureFormat::Rgba8Unorm, WIDTH, HEIGHT, WIDTH, HEIGHT, std::nullopt),
        surface(*gl.device, {WIDTH, HEIGHT}, gpu::TextureFormat::Rgba8Unorm) {}
  // The order of these two members matters: the callers unpack the scene by position as
  // `[renderer, surface]`.
  gpu::renderer::Renderer renderer;
  gpu::OffscreenSurface surface;
};

void BM_FrameBatch(benchmark::State& state) {
  DisplayList list;
  paint(list, false);
  render::batcher::Batcher batcher;
  text::FontAtlas atlas(std::nullopt);
  for (auto _ : state) benchmark::DoNotOptimize(batcher.build(list, atlas));
}
BENCHMARK(BM_FrameBatch)->Unit(benchmark::kMillisecond);

void BM_FrameCpuRecording(benchmark::State& state) {
  gpu::fake::FakeDevice device;
  gpu::renderer::Renderer renderer(device, gpu::TextureFormat::Rgba8Unorm, WIDTH, HEIGHT, WIDTH, HEIGHT, std::nullopt);
  gpu::OffscreenSurface surface(device, {WIDTH, HEIGHT}, gpu::TextureFormat::Rgba8Unorm);
  DisplayList list;
  paint(list, state.range(0) != 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.render(device, surface, list, {1, 1, 1, 1}));
    // Nothing recorded in `submitted` carries over from one frame to the next; the clearing is
    // part of the measured time.
    device.submitted.clear();
  }
}
BENCHMARK(BM_FrameCpuRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameLlvmpipe(benchmark::State& state) {
  auto* gl = gl_bench_or_skip(state);
  if (gl == nullptr) return;
  LlvmpipeScene scene(*gl);
  auto& [renderer, surface] = scene;
  DisplayList list;
  paint(list, state.range(0) != 0);
  for (auto _ : state) {
    // The list is the same in every iteration, so without this call the renderer would be free to
    // redraw less than the whole frame.
    renderer.redraw_all();
    const auto counts = renderer.render(*gl->device, surface, list, {1, 1, 1, 1});
    // GL calls may return before the drawing is done; without the wait the time would cover little
    // more than submission.
    glFinish();
    state.counters["draw_calls"] = static_cast<double>(counts.draw_calls);
  }
}
// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time leaves out.
BENCHMARK(BM_FrameLlvmpipe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each frame one node's hover turns on or off; only its box is drawn again.
void BM_FrameLlvmpipeHover(benchmark::State& state) {
  auto* gl = gl_bench_or_skip(state);
  if (gl == nullptr) return;
  LlvmpipeScene scene(*gl);
  auto& [renderer, surface] = scene;
  std::array<DisplayList, 2> lists;
  paint(lists[0], state.range(0) != 0);
  paint(lists[1], state.range(0) != 0, 1234);
  // An untimed first frame gives the timed ones a previous frame to differ from.
  renderer.render(*gl->device, surface, lists[0], {1, 1, 1, 1});
  std::size_t frame = 0;
  for (auto _ : state) {
    // The increment comes first, so the first timed frame shows lists[1] after the untimed
    // lists[0], and every later frame also differs from the one before it.
    renderer.render(*gl->device, surface, lists[++frame % 2], {1, 1, 1, 1});
    glFinish();
  }
  // Width times height of the area the last frame redrew, read after the loop.
  const auto& damage = renderer.last_damage();
  state.counters["damaged_pixels"] = static_cast<double>(damage.x1 - damage.x0) * (damage.y1 - damage.y0);
}
BENCHMARK(BM_FrameLlvmpipeHover)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
