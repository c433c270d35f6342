/*
 * Turns the configured image bytes into a PNG file that lives as long as its owner object.
 * TrayIconFile::write decodes under the size cap, encodes the pixels again through gdk-pixbuf, and
 * writes the result to a new private file; the first step that fails ends the chain with its error
 * text. Nothing reaches the disk until decoding and encoding have both succeeded. The object then
 * holds just the path, from which the folder and icon name are cut.
 */
#include "qelt2/app/tray/tray_icon_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "qelt2/app/tray/pixbuf_api.h"
#include "qelt2/core/glib_api.h"
#include "qelt2/gpu/image_decode.h"

namespace qelt2::app::tray {

namespace {

// Lets a unique_ptr drop a GObject reference, so the pixbuf is released on each way out of the
// caller.
template <typename T>
struct GObjectUnref {
  void operator()(T* object) const { glib().object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

// Takes ownership of `error` and frees it after copying the message; null yields `fallback`.
std::string take_error(GError* error, const char* fallback) {
  std::string text = error != nullptr ? error->message : fallback;
  if (error != nullptr) glib().error_free(error);
  return text;
}

// Through the toolkit's checked decoder: an icon above the cap (a tray shows a few dozen
// pixels) is refused from its header, before any pixel is made.
expected<gpu::DecodedImage, std::string> decode_icon(std::string_view bytes) {
  return gpu::decode_image({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, MAX_TRAY_ICON_SIZE);
}

// A view of the pixels for the PNG encoder; `image` must outlive it.
GObjectPtr<GdkPixbuf> pixbuf_of(const PixbufApi& pixbuf, const gpu::DecodedImage& image) {
  // A row takes 4 bytes per pixel without padding, so a width of 32 gives a stride of 128. The
  // null destroy callback leaves the pixels with `image`.
  return GObjectPtr<GdkPixbuf>(pixbuf.new_from_data(image.rgba.data(), GDK_COLORSPACE_RGB, true, 8,
                                                    static_cast<int>(image.width), static_cast<int>(image.height),
                                                    static_cast<int>(image.width * 4), nullptr, nullptr));
}

// Also the reason when the libraries that encode it cannot be loaded.
expected<std::string, std::string> encode_png(const gpu::DecodedImage& image) {
  auto pixbuf = load_pixbuf();
  if (!pixbuf) return unexpected(pixbuf.error());
  if (auto loaded = load_glib(); !loaded) return unexpected(loaded.error());
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  // The temporary pixbuf lives until this whole condition has been evaluated, which covers the
  // encoding call.
  if (!(*pixbuf)->save_to_buffer(pixbuf_of(**pixbuf, image).get(), &buffer, &size, "png", &error, nullptr)) {
    return unexpected(take_error(error, "PNG encoding failed"));
  }
  // The size is passed because PNG data contains zero bytes.
  std::string png(buffer, size);
  glib().free(buffer);
  return png;
}

// A new file of mode 0600 with a name no other file has, holding `contents`.
expected<std::string, std::string> write_private_file(const std::string& contents) {
  std::string directory = glib().get_user_runtime_dir();
  if (glib().mkdir_with_parents(directory.c_str(), 0700) != 0) {
    return unexpected("cannot create " + directory + ": " + std::strerror(errno));
  }
  std::string path = directory + "/qelt2-tray-XXXXXX.png";
  // The 4 is the length of ".png". The call replaces the X's inside `path` itself, so `path` then
  // names the file that was created.
  int fd = ::mkostemps(path.data(), 4, O_CLOEXEC);
  if (fd < 0) return unexpected("cannot create icon file in " + directory + ": " + std::strerror(errno));
  std::string_view rest = contents;
  while (!rest.empty()) {
    ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // The text is taken before close and unlink, either of which may change errno.
      std::string error = std::strerror(errno);
      ::close(fd);
      ::unlink(path.c_str());
      return unexpected("cannot write icon file: " + error);
    }
    // A write may accept only part of the data; the loop goes on with the rest.
    rest.remove_prefix(static_cast<size_t>(written));
  }
  ::close(fd);
  return path;
}

}  // namespace

expected<TrayIconFile, std::string> TrayIconFile::write(std::string_view image_bytes) {
  auto image = decode_icon(image_bytes);
  if (!image) return unexpected(image.error());
  auto png = encode_png(*image);
  if (!png) return unexpected(png.error());
  auto path = write_private_file(*png);
  if (!path) return unexpected(path.error());
  return TrayIconFile(std::move(*path));
}

// The source path is cleared explicitly, since a moved-from string has no guaranteed value and two
// owners would both unlink the file.
TrayIconFile::TrayIconFile(TrayIconFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TrayIconFile::~TrayIconFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

std::string TrayIconFile::directory() const { return path_.substr(0, path_.rfind('/')); }

std::string TrayIconFile::icon_name() const {
  // For "/run/user/1000/qelt2-tray-a1B2c3.png" the last slash is at 14, so start is 15; 36 - 15 -
  // 4 leaves the 17 characters "qelt2-tray-a1B2c3".
  size_t start = path_.rfind('/') + 1;
  return path_.substr(start, path_.size() - start - 4);
}

}  // namespace qelt2::app::tray
