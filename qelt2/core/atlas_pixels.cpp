#include "qelt2/core/atlas_pixels.h"

#include <algorithm>

namespace qelt2 {

AtlasPixels::AtlasPixels(std::uint32_t size)
    : size_(size), data_(static_cast<size_t>(size) * size * 4, 0), dirty_begin_(0), dirty_end_(size) {}

void AtlasPixels::mark_dirty(std::uint32_t y, std::uint32_t height) {
  const std::uint32_t begin = std::min(y, size_);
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
  std::fill(data_.begin(), data_.end(), 0);
  mark_dirty(0, size_);
}

std::optional<AtlasUpload> AtlasPixels::take_upload() {
  if (!dirty()) return std::nullopt;
  const size_t row = bytes_per_row();
  AtlasUpload upload{dirty_begin_, dirty_end_ - dirty_begin_, size_, bytes_per_row(),
                     std::span<const std::uint8_t>(data_).subspan(dirty_begin_ * row, (dirty_end_ - dirty_begin_) * row)};
  dirty_begin_ = dirty_end_ = 0;
  return upload;
}

}  // namespace qelt2
