#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qelt2 {

// The rows of an atlas that changed since the last upload, ready for a texture write at
// (0, y): `height` whole rows of `bytes_per_row` bytes each.
struct AtlasUpload {
  std::uint32_t y = 0;
  std::uint32_t height = 0;
  std::uint32_t width = 0;
  std::uint32_t bytes_per_row = 0;
  std::span<const std::uint8_t> data;
};

// The CPU copy of a square RGBA8 atlas texture. It remembers which rows changed, so a frame
// writes only the band of rows touched since the previous upload. A new page counts as
// changed everywhere: its first upload initialises the texture.
class AtlasPixels {
 public:
  explicit AtlasPixels(std::uint32_t size);

  std::uint32_t size() const { return size_; }
  std::uint32_t bytes_per_row() const { return size_ * 4; }
  std::span<const std::uint8_t> data() const { return data_; }

  // The pixel at (x, y); writing through it needs a `mark_dirty` of its rows.
  std::uint8_t* at(std::uint32_t x, std::uint32_t y) { return &data_[(static_cast<size_t>(y) * size_ + x) * 4]; }

  void mark_dirty(std::uint32_t y, std::uint32_t height);
  bool dirty() const { return dirty_begin_ < dirty_end_; }

  // Zeroes every pixel (and so marks everything changed).
  void clear();

  // The changed band, and forgets it; none when nothing changed. The data stays valid until
  // the next write.
  std::optional<AtlasUpload> take_upload();

 private:
  std::uint32_t size_;
  std::vector<std::uint8_t> data_;
  std::uint32_t dirty_begin_ = 0;
  std::uint32_t dirty_end_ = 0;
};

}  // namespace qelt2
