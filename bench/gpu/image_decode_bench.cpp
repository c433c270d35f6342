/*
 * Times decode_image on generated files that ask for far more work or memory than their size
 * suggests. Each benchmark builds one file and passes it to decode_hostile, which decodes it in
 * the timed loop and then sets the counters.
 */
#include <benchmark/benchmark.h>

#include "bench/support/peak_memory.h"
#include "qelt2/gpu/image_decode.h"
#include "qelt2/gpu/testing/hostile_images.h"

namespace {

namespace testing = qelt2::gpu::testing;
using testing::Bytes;

// Each hostile file is refused or decoded within bounds; the counters give the file's size
// and the process's peak memory (run alone to read this benchmark's own peak).
void decode_hostile(benchmark::State& state, const Bytes& bytes) {
  // The result is not inspected, so a refusal and a successful decode are timed alike.
  for (auto _ : state) benchmark::DoNotOptimize(qelt2::gpu::decode_image(bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.counters["peak_MiB"] = bench::peak_resident_mib();
}

void BM_DecodeProgressiveJpeg20kEmptyScans(benchmark::State& state) {
  // The argument is built before the call and lives until it returns, so generating the file is
  // not timed. The load here lies in the number of scans, not in the picture size.
  decode_hostile(state, testing::progressive_jpeg_with_empty_scans(2048, 2048, 20'000));
}
BENCHMARK(BM_DecodeProgressiveJpeg20kEmptyScans)->Unit(benchmark::kMillisecond);

void BM_DecodePngHeaderWithoutData(benchmark::State& state) {
  decode_hostile(state, testing::png_without_data(qelt2::gpu::MAX_IMAGE_DIMENSION, qelt2::gpu::MAX_IMAGE_DIMENSION));
}
BENCHMARK(BM_DecodePngHeaderWithoutData)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegHeaderWithoutData(benchmark::State& state) {
  decode_hostile(state, testing::jpeg_claiming(qelt2::gpu::MAX_IMAGE_DIMENSION, qelt2::gpu::MAX_IMAGE_DIMENSION));
}
BENCHMARK(BM_DecodeJpegHeaderWithoutData)->Unit(benchmark::kMillisecond);

void BM_DecodeGifHugeCanvasTinyFrame(benchmark::State& state) {
  // 8192 × 8192 is 67,108,864 pixels, or 256 MiB at four bytes a pixel.
  decode_hostile(state, testing::gif_canvas(8192, 8192));
}
BENCHMARK(BM_DecodeGifHugeCanvasTinyFrame)->Unit(benchmark::kMillisecond);

void BM_DecodeAnimatedWebpHugeCanvasTinyFrame(benchmark::State& state) {
  decode_hostile(state, testing::animated_webp_canvas(qelt2::gpu::MAX_IMAGE_DIMENSION, qelt2::gpu::MAX_IMAGE_DIMENSION));
}
BENCHMARK(BM_DecodeAnimatedWebpHugeCanvasTinyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
