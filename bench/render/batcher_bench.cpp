#include <benchmark/benchmark.h>

#include <string>

#include "qelt2/render/batcher/batcher.h"
#include "qelt2/text/font_atlas.h"

namespace {

using namespace qelt2::render;

constexpr int CLIPS = 10;

// 5,000 rects and 1,000 texts spread over ten clipped panels, texts already laid out: the
// merging rules give one rect and one text batch per panel.
void BM_Batch5kRects1kCachedTexts(benchmark::State& state) {
  display_list::DisplayList list;
  const qelt2::Color color{0.1f, 0.2f, 0.3f, 1};
  for (int panel = 0; panel < CLIPS; ++panel) {
    list.push_clip({static_cast<float>(panel) * 120, 0, 120, 800});
    for (int i = 0; i < 600; ++i) {
      const float y = static_cast<float>(i) * 1.3f;
      if (i % 6 == 5) {
        list.push_text("Reading " + std::to_string(i), {0, y, 110, 16}, color, 13);
      } else {
        list.push_rounded_rect({static_cast<float>(panel) * 120, y, 100, 12}, color,
                               display_list::CornerRadii::all(3));
      }
    }
    list.pop_clip();
  }
  qelt2::text::FontAtlas atlas(std::nullopt);
  batcher::Batcher batcher;
  benchmark::DoNotOptimize(batcher.build(list, atlas));  // lays the texts out once
  std::size_t batches = 0;
  for (auto _ : state) {
    auto result = batcher.build(list, atlas);
    batches = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  if (batches != 2 * CLIPS) state.SkipWithError("more batches than the merging rules give");
  state.counters["batches"] = static_cast<double>(batches);
  state.counters["cached_runs"] = static_cast<double>(batcher.cached_glyph_runs());
}
BENCHMARK(BM_Batch5kRects1kCachedTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
