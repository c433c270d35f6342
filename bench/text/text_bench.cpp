/*
 * Times the text path from measuring a string, through rasterising glyphs into an atlas, to
 * building sprites for a frame, and the uploads that the font and tile atlases hand out. The
 * upload benchmarks share one pattern: take_upload() is called once before the loop to remove what
 * setup left pending, then once per frame after the inserts. Work meant to be warm is done once
 * ahead of the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "qelt2/core/guarded.h"
#include "qelt2/core/utf8.h"
#include "qelt2/gpu/tile_atlas.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/measurement.h"
#include "qelt2/text/text_batching.h"

namespace {

using qelt2::text::FontAtlas;

// Gives 26 + 26 + 64 = 116 characters; the Cyrillic range runs from А to я and leaves out Ё and ё,
// which lie outside it.
std::vector<char32_t> latin_and_cyrillic() {
  std::vector<char32_t> chars;
  for (char32_t c = U'A'; c <= U'Z'; ++c) chars.push_back(c);
  for (char32_t c = U'a'; c <= U'z'; ++c) chars.push_back(c);
  for (char32_t c = U'А'; c <= U'я'; ++c) chars.push_back(c);
  return chars;
}

// Latin, Cyrillic and emoji characters, each at a few sizes: 1,000 distinct glyphs.
std::vector<std::pair<char32_t, std::uint16_t>> thousand_glyphs() {
  std::vector<char32_t> chars = latin_and_cyrillic();
  for (char32_t c = 0x1F600; c < 0x1F600 + 48; ++c) chars.push_back(c);
  // Each size contributes 116 + 48 = 164 glyphs, so six sizes give 984 and the seventh, 36 px,
  // adds only the first 16 letters, A to P.
  std::vector<std::pair<char32_t, std::uint16_t>> glyphs;
  for (const std::uint16_t px : {13, 16, 20, 24, 28, 32, 36})
    for (const char32_t c : chars)
      if (glyphs.size() < 1000) glyphs.emplace_back(c, px);
  return glyphs;
}

void BM_MeasureWarm50Chars(benchmark::State& state) {
  auto atlas = std::make_shared<qelt2::Guarded<FontAtlas>>(std::nullopt);
  auto measurer = qelt2::text::make_text_measurer(atlas);
  const std::string text = "Счётчик тепла №42 — показания за март: 1234.5 kWh";
  const size_t chars = qelt2::utf8::char_count(text);
  // An untimed first call, so that the loop only repeats a measurement already made.
  benchmark::DoNotOptimize(measurer->measure(text, chars, 14));
  for (auto _ : state) benchmark::DoNotOptimize(measurer->measure(text, chars, 14));
  state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_MeasureWarm50Chars);

void BM_Rasterise1000Glyphs(benchmark::State& state) {
  const auto glyphs = thousand_glyphs();
  for (auto _ : state) {
    state.PauseTiming();
    // A new atlas for each pass, since one that already held the glyphs would have nothing left to
    // rasterise. Building it and, below, destroying it happen while the clock is paused.
    auto atlas = std::make_unique<FontAtlas>(std::nullopt);
    state.ResumeTiming();
    for (const auto& [c, px] : glyphs) benchmark::DoNotOptimize(atlas->glyph_for_char(c, px));
    state.PauseTiming();
    atlas.reset();
    state.ResumeTiming();
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_Rasterise1000Glyphs)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame that brings eight new glyphs uploads only the band of rows they landed in, not the
// whole 16 MiB page.
void BM_FontAtlasUploadPerFrame(benchmark::State& state) {
  FontAtlas atlas(std::nullopt);
  atlas.pixels().take_upload();
  const auto chars = latin_and_cyrillic();
  // Runs on across frames and picks both character and size: next = 250 gives character 250 % 116
  // = 18 at 10 + 2 = 12 px. The pairs repeat after 116 * 60 = 6,960 glyphs, which is 870 frames.
  size_t next = 0;
  double bytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i, ++next)
      atlas.glyph_for_char(chars[next % chars.size()], static_cast<std::uint16_t>(10 + next / chars.size() % 60));
    const auto upload = atlas.pixels().take_upload();
    // A frame without an upload adds nothing to the sum but still counts in the average.
    if (upload) bytes += static_cast<double>(upload->data.size());
    benchmark::DoNotOptimize(upload);
  }
  state.counters["upload_bytes_per_frame"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FontAtlasUploadPerFrame);

void BM_FontAtlasSteadyFrame(benchmark::State& state) {
  FontAtlas atlas(std::nullopt);
  // The same 26 letters at the same size as in the loop, so that the timed lookups ask for glyphs
  // already requested.
  for (char32_t c = U'a'; c <= U'z'; ++c) atlas.glyph_for_char(c, 14);
  atlas.pixels().take_upload();
  for (auto _ : state) {
    for (char32_t c = U'a'; c <= U'z'; ++c) benchmark::DoNotOptimize(atlas.glyph_for_char(c, 14));
    benchmark::DoNotOptimize(atlas.pixels().take_upload());
  }
}
BENCHMARK(BM_FontAtlasSteadyFrame);

// A steady frame of 100 labels: every run comes from the cache, none is laid out again.
void BM_BatchTextSteadyFrame(benchmark::State& state) {
  FontAtlas atlas(std::nullopt);
  qelt2::text::GlyphRunCache runs;
  std::vector<std::string> labels;
  for (int i = 0; i < 100; ++i) labels.push_back("Прибор учёта №" + std::to_string(i));
  qelt2::text::TextGeometry geometry;
  std::uint64_t frame = 0;
  for (auto _ : state) {
    // Evicts with the old frame number and then batches with the next one: the first pass evicts
    // at 0 and uses the runs at 1.
    runs.evict(frame++);
    // Without this the sprites of all frames would pile up, and the counter below would no longer
    // be that of one frame.
    geometry.sprites.clear();
    for (size_t i = 0; i < labels.size(); ++i) {
      const qelt2::text::TextRun run{.text = labels[i],
                                     .box = {0, static_cast<float>(i) * 20, 200, 20},
                                     .color = {1, 1, 1, 1},
                                     .font_size = 14};
      qelt2::text::batch_text(run, {atlas, runs, frame, 1.0f}, geometry);
    }
    benchmark::DoNotOptimize(geometry.sprites.data());
  }
  state.counters["sprites"] = static_cast<double>(geometry.sprites.size());
}
BENCHMARK(BM_BatchTextSteadyFrame);

void BM_TileAtlasUploadPerFrame(benchmark::State& state) {
  qelt2::gpu::TileAtlas atlas;
  const std::vector<std::uint8_t> tile(qelt2::gpu::TILE_BYTES, 128);
  atlas.pixels().take_upload();
  std::int32_t x = 0;
  for (auto _ : state) {
    // x grows on each pass, so every insert brings a key not used before.
    benchmark::DoNotOptimize(atlas.insert(qelt2::gpu::TileKey{x++, 0, 10, 0}, tile));
    benchmark::DoNotOptimize(atlas.pixels().take_upload());
  }
}
BENCHMARK(BM_TileAtlasUploadPerFrame);

}  // namespace
