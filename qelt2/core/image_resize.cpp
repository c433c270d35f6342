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

std::uint8_t to_byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

}  // namespace

std::vector<std::uint8_t> resize_lanczos3(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                          std::uint32_t height, std::uint32_t new_width, std::uint32_t new_height) {
  if (width == 0 || height == 0 || new_width == 0 || new_height == 0) return {};
  if (rgba.size() < static_cast<size_t>(width) * height * 4) return {};

  // Premultiplied float copy of the source.
  std::vector<float> source(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < source.size(); i += 4) {
    const float alpha = rgba[i + 3] / 255.0f;
    source[i] = rgba[i] * alpha;
    source[i + 1] = rgba[i + 1] * alpha;
    source[i + 2] = rgba[i + 2] * alpha;
    source[i + 3] = rgba[i + 3];
  }

  const Taps across = compute_taps(width, new_width);
  std::vector<float> rows(static_cast<size_t>(new_width) * height * 4, 0.0f);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < new_width; ++x) {
      const float* w = &across.weights[static_cast<size_t>(x) * across.max_taps];
      float* out = &rows[(static_cast<size_t>(y) * new_width + x) * 4];
      for (std::uint32_t k = 0; k < across.count[x]; ++k) {
        const float* in = &source[(static_cast<size_t>(y) * width + across.first[x] + k) * 4];
        for (int c = 0; c < 4; ++c) out[c] += in[c] * w[k];
      }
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
