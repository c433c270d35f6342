#pragma once

// Test support: small files whose headers claim far more than their data holds, as a damaged
// or hostile source sends them.

#include <array>
#include <cstdint>
#include <string_view>

#include "qelt2/gpu/testing/image_encoders.h"

namespace qelt2::gpu::testing {

inline void put_be32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
inline void put_le(Bytes& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::uint32_t crc32_of(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG signature, a header claiming width × height and an empty data chunk.
inline Bytes png_without_data(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto chunk = [&](std::string_view type, const Bytes& data) {
    put_be32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put_be32(out, crc32_of(out.data() + start, out.size() - start));
  };
  Bytes header;
  put_be32(header, width);
  put_be32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // an empty zlib stream
  chunk("IEND", {});
  return out;
}

// An 8 × 8 JPEG whose frame header is changed to claim width × height.
inline Bytes jpeg_claiming(std::uint32_t width, std::uint32_t height) {
  Bytes jpeg = encode_jpeg(quadrants(8, 8), 8, 8);
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}

// A progressive JPEG of width × height followed by `extra_scans` scans that carry no data.
inline Bytes progressive_jpeg_with_empty_scans(std::uint32_t width, std::uint32_t height, int extra_scans) {
  const Bytes jpeg = encode_jpeg(quadrants(width, height), width, height, JCS_EXT_RGBA, true);
  // The header of the last scan, repeated before the end marker.
  std::size_t last = 0;
  for (std::size_t i = 2; i + 3 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) last = i;
  const std::size_t length = 2 + (std::size_t{jpeg[last + 2]} << 8 | jpeg[last + 3]);
  const Bytes scan(jpeg.begin() + static_cast<long>(last), jpeg.begin() + static_cast<long>(last + length));
  Bytes out(jpeg.begin(), jpeg.end() - 2);
  for (int i = 0; i < extra_scans; ++i) out.insert(out.end(), scan.begin(), scan.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

// A GIF with one 1 × 1 frame on a canvas of width × height.
inline Bytes gif_canvas(std::uint16_t width, std::uint16_t height) {
  Bytes gif = encode_gif({0}, {{0, 0, 0}, {255, 255, 255}}, 1, 1);
  gif[6] = static_cast<std::uint8_t>(width);
  gif[7] = static_cast<std::uint8_t>(width >> 8);
  gif[8] = static_cast<std::uint8_t>(height);
  gif[9] = static_cast<std::uint8_t>(height >> 8);
  return gif;
}

// An animated WebP with one 1 × 1 frame on a canvas of width × height.
// A lossless still whose header claims the size, followed by a few bytes of no image.
inline Bytes still_webp_claiming(std::uint32_t width, std::uint32_t height) {
  Bytes body = {'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'};
  const Bytes image = {0x2F, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78};
  put_le(body, static_cast<std::uint32_t>(image.size()), 4);
  body.insert(body.end(), image.begin(), image.end());
  // 14 bits each of width - 1 and height - 1 after the signature byte; no alpha, version 0.
  const std::uint32_t bits = (width - 1) | ((height - 1) << 14);
  for (int i = 0; i < 4; ++i) body[12 + 1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  body.push_back(0);  // the chunk's padding to an even size
  Bytes out = {'R', 'I', 'F', 'F'};
  put_le(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline Bytes animated_webp_canvas(std::uint32_t width, std::uint32_t height) {
  const Bytes still = encode_webp(quadrants(1, 1), 1, 1);
  const Bytes frame(still.begin() + 12, still.end());  // the image chunk after "RIFF....WEBP"
  Bytes body = {'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'};
  put_le(body, 10, 4);
  body.insert(body.end(), {0x12, 0, 0, 0});  // animation and alpha
  put_le(body, width - 1, 3);
  put_le(body, height - 1, 3);
  body.insert(body.end(), {'A', 'N', 'I', 'M'});
  put_le(body, 6, 4);
  body.insert(body.end(), {0, 0, 0, 0, 0, 0});
  body.insert(body.end(), {'A', 'N', 'M', 'F'});
  put_le(body, static_cast<std::uint32_t>(16 + frame.size()), 4);
  put_le(body, 0, 3);    // x / 2
  put_le(body, 0, 3);    // y / 2
  put_le(body, 0, 3);    // width - 1
  put_le(body, 0, 3);    // height - 1
  put_le(body, 100, 3);  // duration
  body.push_back(0);
  body.insert(body.end(), frame.begin(), frame.end());
  Bytes out = {'R', 'I', 'F', 'F'};
  put_le(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace qelt2::gpu::testing
