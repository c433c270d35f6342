#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace qelt2::app::tray {

// The indicator takes its image by file name: the icon, decoded and converted to 8-bit RGBA,
// is written as a PNG that only this user can read, in the user's runtime directory.
// The file is removed when this object goes away.
// Tray icons larger than this on either side are refused.
inline constexpr std::uint32_t MAX_TRAY_ICON_SIZE = 1024;

class TrayIconFile {
 public:
  // Decodes `image_bytes` (format recognised from the data); the error is the decoder's text,
  // the size cap, or why the file could not be written.
  static expected<TrayIconFile, std::string> write(std::string_view image_bytes);

  TrayIconFile(TrayIconFile&& other) noexcept;
  TrayIconFile& operator=(TrayIconFile&&) = delete;
  ~TrayIconFile();

  const std::string& path() const { return path_; }
  std::string directory() const;
  // The file name without ".png", as an icon name within `directory()`.
  std::string icon_name() const;

 private:
  explicit TrayIconFile(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace qelt2::app::tray
