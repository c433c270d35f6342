#include "qelt2/gpu/image_decode.h"

#include <gif_lib.h>
#include <png.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include <fmt/format.h>

namespace qelt2::gpu {

namespace {

using Result = qelt2::expected<DecodedImage, std::string>;

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view magic, size_t at = 0) {
  return bytes.size() >= at + magic.size() && std::memcmp(bytes.data() + at, magic.data(), magic.size()) == 0;
}

std::string check_dimensions(std::uint64_t width, std::uint64_t height, std::uint32_t max_side) {
  if (width == 0 || height == 0) return fmt::format("The image has no pixels ({} × {})", width, height);
  if (width > max_side || height > max_side)
    return fmt::format("The image dimensions ({} × {}) exceed the limit of {} × {}", width, height, max_side,
                       max_side);
  return {};
}

// Compressed data has a best ratio: DEFLATE gives at most 1032 bytes per byte, GIF's LZW
// fewer than 4096 pixels per byte (an animation's canvas is held to the same), Huffman-coded
// JPEG takes at least one bit per 8 × 8 block.
constexpr std::uint64_t DEFLATE_MAX_RATIO = 1032;
constexpr std::uint64_t MAX_PIXELS_PER_BYTE = 4096;
constexpr std::uint64_t SMALL_IMAGE_PIXELS = 1024 * 1024;
constexpr std::uint64_t MAX_STILL_WEBP_PIXELS_PER_BYTE = 65536;

std::string too_short(std::uint64_t width, std::uint64_t height) {
  return fmt::format("The image data is too short for its dimensions ({} × {})", width, height);
}

DecodedImage blank(std::uint32_t width, std::uint32_t height) {
  return DecodedImage{std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4, 0), width, height};
}

Result decode_png(std::span<const std::uint8_t> bytes, std::uint32_t max_side) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return qelt2::unexpected(std::string(image.message));
  std::string error = check_dimensions(image.width, image.height, max_side);
  // Every row holds a filter byte and at least one bit per pixel.
  const std::uint64_t least_raw = std::uint64_t{image.height} * (1 + (std::uint64_t{image.width} + 7) / 8);
  if (error.empty() && bytes.size() * DEFLATE_MAX_RATIO < least_raw) error = too_short(image.width, image.height);
  if (!error.empty()) {
    png_image_free(&image);
    return qelt2::unexpected(error);
  }
  image.format = PNG_FORMAT_RGBA;
  DecodedImage decoded = blank(image.width, image.height);
  if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return qelt2::unexpected(message);
  }
  return decoded;
}

// What one decode needs beside the library's state: error exit and the scan counter's hook.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  jpeg_progress_mgr progress;
};

// Each scan costs a pass over the whole image: a file of empty scans would decode for minutes.
void jpeg_count_scans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= MAX_JPEG_SCANS) return;
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::snprintf(error->message, sizeof error->message, "The JPEG has more than %d scans", MAX_JPEG_SCANS);
  std::longjmp(error->jump, 1);
}

[[noreturn]] void jpeg_fail(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

void jpeg_silence(j_common_ptr, int) {}

// CMYK as the common encoders store it (inverted: 255 is no ink), in place.
void cmyk_to_rgba(std::vector<std::uint8_t>& pixels) {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const unsigned k = pixels[i + 3];
    for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * k + 127) / 255);
    pixels[i + 3] = 255;
  }
}

// Plain C state only between setjmp and longjmp: nothing here has a destructor to skip.
bool jpeg_read(jpeg_decompress_struct& info, JpegError& error, std::span<const std::uint8_t> bytes,
               std::uint32_t max_side, DecodedImage& decoded, std::string& failure) {
  if (setjmp(error.jump)) return false;
  jpeg_create_decompress(&info);
  error.progress.progress_monitor = jpeg_count_scans;
  info.progress = &error.progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  failure = check_dimensions(info.image_width, info.image_height, max_side);
  const std::uint64_t blocks = ((std::uint64_t{info.image_width} + 7) / 8) * ((std::uint64_t{info.image_height} + 7) / 8);
  if (failure.empty() && !info.arith_code && bytes.size() * 8 < blocks) failure = too_short(info.image_width, info.image_height);
  if (!failure.empty()) return false;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  decoded.width = info.output_width;
  decoded.height = info.output_height;
  decoded.rgba.resize(static_cast<size_t>(decoded.width) * decoded.height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &decoded.rgba[static_cast<size_t>(info.output_scanline) * decoded.width * 4];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  if (cmyk) cmyk_to_rgba(decoded.rgba);
  return true;
}

Result decode_jpeg(std::span<const std::uint8_t> bytes, std::uint32_t max_side) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpeg_fail;
  error.manager.emit_message = jpeg_silence;
  DecodedImage decoded;
  std::string failure;
  const bool ok = jpeg_read(info, error, bytes, max_side, decoded, failure);
  jpeg_destroy_decompress(&info);
  if (ok) return decoded;
  return qelt2::unexpected(failure.empty() ? std::string(error.message) : failure);
}

struct GifReader {
  std::span<const std::uint8_t> bytes;
  size_t offset = 0;
};

int gif_read(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<GifReader*>(gif->UserData);
  const size_t count = std::min(static_cast<size_t>(std::max(length, 0)), reader->bytes.size() - reader->offset);
  std::memcpy(out, reader->bytes.data() + reader->offset, count);
  reader->offset += count;
  return static_cast<int>(count);
}

std::string gif_error(int code) {
  const char* text = GifErrorString(code);
  return text ? text : fmt::format("GIF error {}", code);
}

// Reads the first frame's rows (in interlaced order when it is interlaced) onto the canvas.
std::string gif_draw_frame(GifFileType* gif, int transparent, DecodedImage& canvas) {
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || desc.Width <= 0 || desc.Height <= 0 || desc.Width > static_cast<int>(MAX_IMAGE_DIMENSION) ||
      desc.Height > static_cast<int>(MAX_IMAGE_DIMENSION))
    return "GIF frame without colour map or size";
  std::vector<GifPixelType> line(desc.Width);
  std::vector<int> rows;
  if (desc.Interlace) {
    constexpr int START[] = {0, 4, 2, 1};
    constexpr int STEP[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = START[pass]; y < desc.Height; y += STEP[pass]) rows.push_back(y);
  } else {
    for (int y = 0; y < desc.Height; ++y) rows.push_back(y);
  }
  for (const int y : rows) {
    if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return gif_error(gif->Error);
    const long canvas_y = long{desc.Top} + y;
    if (canvas_y < 0 || canvas_y >= canvas.height) continue;
    for (int x = 0; x < desc.Width; ++x) {
      const long canvas_x = long{desc.Left} + x;
      if (canvas_x < 0 || canvas_x >= canvas.width || line[x] == transparent || line[x] >= map->ColorCount) continue;
      const GifColorType colour = map->Colors[line[x]];
      std::uint8_t* out = &canvas.rgba[(static_cast<size_t>(canvas_y) * canvas.width + canvas_x) * 4];
      out[0] = colour.Red;
      out[1] = colour.Green;
      out[2] = colour.Blue;
      out[3] = 255;
    }
  }
  return {};
}

// Decodes the first frame only: an animation's later frames are not shown anyway.
std::string gif_first_frame(GifFileType* gif, DecodedImage& canvas) {
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return gif_error(gif->Error);
    if (type == TERMINATE_RECORD_TYPE) return "GIF without an image";
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) return gif_error(gif->Error);
      return gif_draw_frame(gif, transparent, canvas);
    }
    if (type != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return gif_error(gif->Error);
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
      GraphicsControlBlock control;
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
    }
    while (block)
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return gif_error(gif->Error);
  }
}

Result decode_gif(std::span<const std::uint8_t> bytes, std::uint32_t max_side) {
  GifReader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, gif_read, &error);
  if (!gif) return qelt2::unexpected(gif_error(error));
  std::string failure = check_dimensions(gif->SWidth, gif->SHeight, max_side);
  // The blank part of the canvas costs no data, but the image as a whole must still be
  // within what its bytes could hold.
  if (failure.empty() && std::uint64_t{static_cast<std::uint32_t>(gif->SWidth)} * static_cast<std::uint32_t>(gif->SHeight) >
                             bytes.size() * MAX_PIXELS_PER_BYTE)
    failure = too_short(gif->SWidth, gif->SHeight);
  DecodedImage canvas;
  if (failure.empty()) {
    canvas = blank(static_cast<std::uint32_t>(gif->SWidth), static_cast<std::uint32_t>(gif->SHeight));
    failure = gif_first_frame(gif, canvas);
  }
  DGifCloseFile(gif, &error);
  if (!failure.empty()) return qelt2::unexpected(failure);
  return canvas;
}

Result decode_animated_webp(std::span<const std::uint8_t> bytes) {
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return qelt2::unexpected(std::string("Invalid animated WebP data"));
  WebPAnimInfo info;
  std::uint8_t* frame = nullptr;
  int timestamp = 0;
  Result result = qelt2::unexpected(std::string("Invalid animated WebP data"));
  if (WebPAnimDecoderGetInfo(decoder, &info) && WebPAnimDecoderGetNext(decoder, &frame, &timestamp)) {
    DecodedImage decoded = blank(info.canvas_width, info.canvas_height);
    std::memcpy(decoded.rgba.data(), frame, decoded.rgba.size());
    result = std::move(decoded);
  }
  WebPAnimDecoderDelete(decoder);
  return result;
}

Result decode_webp(std::span<const std::uint8_t> bytes, std::uint32_t max_side) {
  // The container names its own size: a file cut short of it is refused before decoding.
  std::uint32_t riff_size = 0;
  if (bytes.size() >= 8) std::memcpy(&riff_size, bytes.data() + 4, 4);  // little-endian, as the machine
  if (bytes.size() < 12 || std::uint64_t{riff_size} + 8 > bytes.size())
    return qelt2::unexpected(std::string("The WebP data is cut short"));
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK)
    return qelt2::unexpected(std::string("Invalid WebP header"));
  if (auto error = check_dimensions(features.width, features.height, max_side); !error.empty())
    return qelt2::unexpected(error);
  if (features.has_animation) {
    // The decoder keeps two canvases of its own beside the copy made here; a canvas is also
    // refused when it is far larger than its data could have painted.
    const std::uint64_t pixels = std::uint64_t(features.width) * std::uint64_t(features.height);
    if (pixels * 4 * 3 > MAX_DECODE_BYTES || pixels > bytes.size() * MAX_PIXELS_PER_BYTE)
      return qelt2::unexpected(fmt::format("The animation canvas ({} × {}) is too large for its data", features.width,
                                           features.height));
    return decode_animated_webp(bytes);
  }
  // A still's prefix codes may spend no bits on a pixel, so no ratio holds for every file; past
  // a small image, one byte for 65536 pixels is asked of it before the pixels are made.
  const std::uint64_t pixels = std::uint64_t(features.width) * std::uint64_t(features.height);
  if (pixels > SMALL_IMAGE_PIXELS && pixels > bytes.size() * MAX_STILL_WEBP_PIXELS_PER_BYTE)
    return qelt2::unexpected(too_short(features.width, features.height));
  DecodedImage decoded = blank(features.width, features.height);
  if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), decoded.rgba.data(), decoded.rgba.size(), features.width * 4))
    return qelt2::unexpected(std::string("Invalid WebP data"));
  return decoded;
}

}  // namespace

qelt2::expected<DecodedImage, std::string> decode_image(std::span<const std::uint8_t> bytes, std::uint32_t max_side) {
  max_side = std::min(max_side, MAX_IMAGE_DIMENSION);
  if (starts_with(bytes, "\x89PNG\r\n\x1a\n")) return decode_png(bytes, max_side);
  if (starts_with(bytes, "\xFF\xD8\xFF")) return decode_jpeg(bytes, max_side);
  if (starts_with(bytes, "GIF87a") || starts_with(bytes, "GIF89a")) return decode_gif(bytes, max_side);
  if (starts_with(bytes, "RIFF") && starts_with(bytes, "WEBP", 8)) return decode_webp(bytes, max_side);
  return qelt2::unexpected(std::string("The image format could not be determined"));
}

}  // namespace qelt2::gpu
