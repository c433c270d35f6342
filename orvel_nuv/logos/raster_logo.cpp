/*
 * Turns SVG text into RGBA pixels: parse, ask for the natural size, scale to the fixed height,
 * draw on a Cairo surface, reorder the channels, and divide the alpha out. That last step must run
 * exactly once, since Cairo's pixels come premultiplied. Failures end the program with a message,
 * so callers get a finished image or nothing.
 */
#include "orvel_nuv/logos/raster_logo.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

#include "qelt2/core/fatal.h"
#include "qelt2/core/saturating.h"

namespace orvel_nuv::logos {

namespace {

// Larger widths cannot be held by a pixel buffer of four bytes a pixel.
constexpr std::uint32_t MAX_WIDTH = 536'870'911;

// These deleters let `unique_ptr` release the C libraries' objects through their own calls on each
// way out of a scope.
struct GObjectDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Takes ownership of the error; null is fine, for failures that come without one.
[[noreturn]] void parse_failed(GError* error) {
  if (error) g_error_free(error);
  qelt2::fatal("Ошибка парсинга SVG");
}

std::unique_ptr<RsvgHandle, GObjectDeleter> parse(std::string_view svg) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) parse_failed(error);
  return std::unique_ptr<RsvgHandle, GObjectDeleter>(handle);
}

// Cairo's pixels are premultiplied ARGB words in native byte order.
std::vector<std::uint8_t> premultiplied_rgba(cairo_surface_t* surface, std::uint32_t width, std::uint32_t height) {
  // Cairo may hold drawing back, so it must be flushed before the memory is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  std::size_t out = 0;
  for (std::uint32_t y = 0; y < height; ++y) {
    // Rows lie `stride` bytes apart, which may be more than width × 4, so each start is computed
    // rather than carried over.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x];
      // Shifts act on the word's value, so the machine's byte order does not matter: 0x80402010 is
      // stored as 40 20 10 80.
      rgba[out++] = static_cast<std::uint8_t>(argb >> 16);
      rgba[out++] = static_cast<std::uint8_t>(argb >> 8);
      rgba[out++] = static_cast<std::uint8_t>(argb);
      rgba[out++] = static_cast<std::uint8_t>(argb >> 24);
    }
  }
  return rgba;
}

}  // namespace

RasterLogo svg_logo_pixmap(std::string_view svg) {
  const auto handle = parse(svg);
  double width = 0;
  double height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) parse_failed(nullptr);

  // A 121 × 59 document gets 72 / 59 = 1.2203, hence a width of 147.66, rounded up to 148 so that
  // the right edge is not cut off.
  const double scale = LOGO_HEIGHT / height;
  const auto target_width = qelt2::saturating_cast<std::uint32_t>(std::ceil(width * scale));
  // The upper limit also keeps the cast to int below in range.
  if (target_width == 0 || target_width > MAX_WIDTH) qelt2::fatal("Ошибка создания Pixmap");
  const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(target_width), static_cast<int>(LOGO_HEIGHT)));
  // Cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) qelt2::fatal("Ошибка создания Pixmap");

  const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  // With the context scaled, the viewport is given in the document's own size and still fills the
  // target height.
  cairo_scale(context.get(), scale, scale);
  const RsvgRectangle viewport{0, 0, width, height};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) parse_failed(error);

  RasterLogo logo{premultiplied_rgba(surface.get(), target_width, LOGO_HEIGHT), target_width, LOGO_HEIGHT};
  unpremultiply(logo.pixels);
  return logo;
}

void unpremultiply(std::span<std::uint8_t> rgba) {
  // A trailing group of fewer than four bytes is left alone, and an empty span does nothing.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const std::uint8_t alpha = rgba[i + 3];
    if (alpha == 0) continue;
    const float coverage = alpha / 255.0f;
    for (std::size_t c = i; c < i + 3; ++c) {
      // The cap comes before the cast because a colour above its alpha gives more than a byte
      // holds: 200 at alpha 100 is 510. The cast truncates, so 254.99998 becomes 254.
      rgba[c] = static_cast<std::uint8_t>(std::fmin(255.0f, rgba[c] / coverage));
    }
  }
}

}  // namespace orvel_nuv::logos
