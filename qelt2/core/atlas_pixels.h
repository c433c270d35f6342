#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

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
// writes only the band of rows touched since the previous upload. A new page starts zeroed and
// unchanged: rows nothing was written to are never sampled, so they are never uploaded, and
// their memory is not touched until a write lands there.
class AtlasPixels {
 public:
  explicit AtlasPixels(std::uint32_t size);

  std::uint32_t size() const { return size_; }
  std::uint32_t bytes_per_row() const { return size_ * 4; }
  std::span<const std::uint8_t> data() const { return {data_.get(), byte_size()}; }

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
  struct Free {
    void operator()(std::uint8_t* data) const { std::free(data); }
  };
  std::size_t byte_size() const { return static_cast<std::size_t>(size_) * size_ * 4; }

  std::uint32_t size_;
  // Zeroed by the allocator, whose fresh pages cost nothing until written.
  std::unique_ptr<std::uint8_t[], Free> data_;
  std::uint32_t dirty_begin_ = 0;
  std::uint32_t dirty_end_ = 0;
};

}  // namespace qelt2
