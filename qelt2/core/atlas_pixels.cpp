/*
 * Keeps one half-open band of changed rows, which marking widens and taking an upload empties.
 */
#include "qelt2/core/atlas_pixels.h"

#include <algorithm>
#include <new>

namespace qelt2 {

AtlasPixels::AtlasPixels(std::uint32_t size)
    : size_(size), data_(static_cast<std::uint8_t*>(std::calloc(byte_size(), 1))) {
  if (!data_) throw std::bad_alloc();
}

void AtlasPixels::mark_dirty(std::uint32_t y, std::uint32_t height) {
  const std::uint32_t begin = std::min(y, size_);
  // Clamping the height before adding keeps a huge height from wrapping the sum. With size 256, y
  // 250 and height 20 the band is rows 250 to 255.
  const std::uint32_t end = std::min(size_, begin + std::min(height, size_));
  if (begin >= end) return;
  if (!dirty()) {
    dirty_begin_ = begin;
    dirty_end_ = end;
    return;
  }
  dirty_begin_ = std::min(dirty_begin_, begin);
  dirty_end_ = std::max(dirty_end_, end);
}

void AtlasPixels::clear() {
  std::fill_n(data_.get(), byte_size(), std::uint8_t{0});
  mark_dirty(0, size_);
}

std::optional<AtlasUpload> AtlasPixels::take_upload() {
  if (!dirty()) return std::nullopt;
  const size_t row = bytes_per_row();
  AtlasUpload upload{dirty_begin_, dirty_end_ - dirty_begin_, size_, bytes_per_row(),
                     data().subspan(dirty_begin_ * row, (dirty_end_ - dirty_begin_) * row)};
  dirty_begin_ = dirty_end_ = 0;
  return upload;
}

}  // namespace qelt2
