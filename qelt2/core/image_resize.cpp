#include "qelt2/core/image_resize.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qelt2 {

namespace {

constexpr double LOBES = 3.0;

double lanczos3(double x) {
  x = std::fabs(x);
  if (x < 1e-9) return 1.0;
  if (x >= LOBES) return 0.0;
  const double pi_x = std::numbers::pi * x;
  return LOBES * std::sin(pi_x) * std::sin(pi_x / LOBES) / (pi_x * pi_x);
}

// The source taps and normalised weights of every target position along one axis.
struct Taps {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> count;
  std::vector<float> weights;  // `max_taps` per target position
  std::uint32_t max_taps = 0;
};

Taps compute_taps(std::uint32_t source, std::uint32_t target) {
  const double scale = static_cast<double>(source) / target;
  const double stretch = std::max(scale, 1.0);
  const double support = LOBES * stretch;
  Taps taps;
  taps.max_taps = static_cast<std::uint32_t>(std::ceil(support * 2)) + 1;
  taps.first.resize(target);
  taps.count.resize(target);
  taps.weights.assign(static_cast<size_t>(target) * taps.max_taps, 0.0f);
  for (std::uint32_t t = 0; t < target; ++t) {
    const double centre = (t + 0.5) * scale - 0.5;
    const auto lo = static_cast<std::int64_t>(std::max(0.0, std::ceil(centre - support)));
    const auto hi = static_cast<std::int64_t>(std::min<double>(source - 1, std::floor(centre + support)));
    const auto n = static_cast<std::uint32_t>(std::min<std::int64_t>(hi - lo + 1, taps.max_taps));
    double sum = 0;
    float* w = &taps.weights[static_cast<size_t>(t) * taps.max_taps];
    for (std::uint32_t k = 0; k < n; ++k) {
      const double value = lanczos3((lo + k - centre) / stretch);
      w[k] = static_cast<float>(value);
      sum += value;
    }
    if (sum != 0)
      for (std::uint32_t k = 0; k < n; ++k) w[k] = static_cast<float>(w[k] / sum);
    taps.first[t] = static_cast<std::uint32_t>(lo);
    taps.count[t] = n;
  }
  return taps;
}

// The premultiplied float image, each value the mean of a block of fx × fy source pixels
// (fewer at the far edges); the width and height become the reduced ones.
std::vector<float> premultiplied_blocks(std::span<const std::uint8_t> rgba, std::uint32_t& width,
                                        std::uint32_t& height, std::uint32_t fx, std::uint32_t fy) {
  const std::uint32_t out_width = (width + fx - 1) / fx;
  const std::uint32_t out_height = (height + fy - 1) / fy;
  std::vector<float> reduced(static_cast<size_t>(out_width) * out_height * 4);
  for (std::uint32_t y = 0; y < out_height; ++y)
    for (std::uint32_t x = 0; x < out_width; ++x) {
      const std::uint32_t x_end = std::min(width, (x + 1) * fx);
      const std::uint32_t y_end = std::min(height, (y + 1) * fy);
      float r = 0, g = 0, b = 0, a = 0;
      for (std::uint32_t sy = y * fy; sy < y_end; ++sy) {
        const std::uint8_t* in = &rgba[(static_cast<size_t>(sy) * width + x * fx) * 4];
        for (std::uint32_t sx = x * fx; sx < x_end; ++sx, in += 4) {
          const float alpha = in[3] * (1.0f / 255.0f);
          r += in[0] * alpha;
          g += in[1] * alpha;
          b += in[2] * alpha;
          a += in[3];
        }
      }
      const float scale = 1.0f / static_cast<float>((x_end - x * fx) * (y_end - y * fy));
      float* out = &reduced[(static_cast<size_t>(y) * out_width + x) * 4];
      out[0] = r * scale;
      out[1] = g * scale;
      out[2] = b * scale;
      out[3] = a * scale;
    }
  width = out_width;
  height = out_height;
  return reduced;
}

std::uint8_t to_byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

}  // namespace

std::vector<std::uint8_t> resize_lanczos3(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                          std::uint32_t height, std::uint32_t new_width, std::uint32_t new_height) {
  if (width == 0 || height == 0 || new_width == 0 || new_height == 0) return {};
  if (rgba.size() < static_cast<size_t>(width) * height * 4) return {};

  // A large reduction is first averaged down to about twice the target: the filter's cost grows
  // with the reduction, its look does not change.
  const std::uint32_t fx = std::max(1u, width / (new_width * 2));
  const std::uint32_t fy = std::max(1u, height / (new_height * 2));
  const std::vector<float> source = premultiplied_blocks(rgba, width, height, fx, fy);

  const Taps across = compute_taps(width, new_width);
  std::vector<float> rows(static_cast<size_t>(new_width) * height * 4);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < new_width; ++x) {
      const float* w = &across.weights[static_cast<size_t>(x) * across.max_taps];
      float sum[4] = {0, 0, 0, 0};
      const float* in = &source[(static_cast<size_t>(y) * width + across.first[x]) * 4];
      for (std::uint32_t k = 0; k < across.count[x]; ++k, in += 4)
        for (int c = 0; c < 4; ++c) sum[c] += in[c] * w[k];
      std::copy_n(sum, 4, &rows[(static_cast<size_t>(y) * new_width + x) * 4]);
    }

  const Taps down = compute_taps(height, new_height);
  std::vector<std::uint8_t> result(static_cast<size_t>(new_width) * new_height * 4);
  for (std::uint32_t y = 0; y < new_height; ++y) {
    const float* w = &down.weights[static_cast<size_t>(y) * down.max_taps];
    for (std::uint32_t x = 0; x < new_width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (std::uint32_t k = 0; k < down.count[y]; ++k) {
        const float* in = &rows[(static_cast<size_t>(down.first[y] + k) * new_width + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += in[c] * w[k];
      }
      std::uint8_t* out = &result[(static_cast<size_t>(y) * new_width + x) * 4];
      const float alpha = std::clamp(sum[3], 0.0f, 255.0f);
      const float unpremultiply = alpha > 0 ? 1.0f / (alpha / 255.0f) : 0.0f;
      for (int c = 0; c < 3; ++c) out[c] = to_byte(sum[c] * unpremultiply);
      out[3] = to_byte(alpha);
    }
  }
  return result;
}

}  // namespace qelt2
