/*
 * Turns raw four-byte pixels, or palette indices for GIF, into complete image files held in
 * memory. Each encoder stands alone and copies the library's output into a vector that the caller
 * owns. quadrants supplies pixels in the RGBA layout that the PNG, JPEG and WebP encoders take by
 * default. JPEG is lossy even at the quality used here, so its decoded pixels need a tolerance.
 */
#pragma once

// Test support: encodes small RGBA8 images with the same libraries that decode them, so that
// decoder tests need no committed fixture files.

#include <gif_lib.h>
#include <png.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace qelt2::gpu::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes encode_png(const Bytes& rgba, std::uint32_t width, std::uint32_t height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this call only works out the size; the second one writes. A row stride of 0
  // means tightly packed rows.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) throw std::runtime_error("png");
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error("png");
  // The second call sets size to the bytes really written, so this cuts off any excess.
  out.resize(size);
  return out;
}

// Four bytes per pixel: RGBA, or (with JCS_CMYK) inverted CMYK as common encoders store it.
inline Bytes encode_jpeg(const Bytes& rgba, std::uint32_t width, std::uint32_t height,
                         J_COLOR_SPACE space = JCS_EXT_RGBA, bool progressive = false) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The error handler has to be in place before jpeg_create_compress, which can already report
  // errors through it.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 4;
  info.in_color_space = space;
  // The defaults depend on in_color_space and overwrite earlier settings, so this comes after the
  // input description and before quality and progression.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (info.next_scanline < height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgba[static_cast<size_t>(info.next_scanline) * width * 4]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  // jpeg_mem_dest leaves its malloc'ed buffer to the caller; destroying the compressor does not
  // free it.
  std::free(buffer);
  return out;
}

// A paletted GIF: every pixel takes the colour of its palette index (pixels[i] < colours / 3).
inline Bytes encode_gif(const std::vector<std::uint8_t>& indices, const std::vector<GifColorType>& palette,
                        int width, int height, int transparent = NO_TRANSPARENT_COLOR) {
  Bytes out;
  // giflib passes &out back as UserData and takes a return value other than length as a failed
  // write.
  const auto write = [](GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<Bytes*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
  };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write, &error);
  // GifMakeMapObject accepts only power-of-two sizes, so a palette of three colours has to be
  // padded to four.
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  if (transparent != NO_TRANSPARENT_COLOR) {
    // A graphics control block applies to the image that follows, so it goes out before the image
    // descriptor.
    GraphicsControlBlock control{0, false, 0, transparent};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
  }
  EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
  for (int y = 0; y < height; ++y)
    EGifPutLine(gif, const_cast<GifPixelType*>(&indices[static_cast<size_t>(y) * width]), width);
  // Closing writes the trailer, so out is complete only after this.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// Opaque pixels survive exactly, but libwebp's default lossless settings may change the colour
// under fully transparent ones.
inline Bytes encode_webp(const Bytes& rgba, std::uint32_t width, std::uint32_t height) {
  std::uint8_t* buffer = nullptr;
  const size_t size = WebPEncodeLosslessRGBA(rgba.data(), static_cast<int>(width), static_cast<int>(height),
                                             static_cast<int>(width * 4), &buffer);
  if (size == 0) throw std::runtime_error("webp");
  Bytes out(buffer, buffer + size);
  WebPFree(buffer);
  return out;
}

// A width × height image with a distinct colour per quadrant, opaque.
inline Bytes quadrants(std::uint32_t width, std::uint32_t height) {
  Bytes rgba(static_cast<size_t>(width) * height * 4);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      // With a width of 5 the right side gets three columns; a 1 × 1 image is all bottom-right,
      // hence yellow.
      const bool right = x >= width / 2;
      const bool bottom = y >= height / 2;
      p[0] = right ? 255 : 0;
      p[1] = bottom ? 255 : 0;
      p[2] = right && bottom ? 0 : 255;
      p[3] = 255;
    }
  return rgba;
}

}  // namespace qelt2::gpu::testing
