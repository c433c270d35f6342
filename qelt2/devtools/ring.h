#pragma once

#include <cstddef>
#include <vector>

namespace qelt2::devtools {

// A history of fixed capacity, oldest first: a push at capacity drops the oldest entry. The
// storage is reserved once, so pushing never allocates.
template <typename T>
class Ring {
 public:
  explicit Ring(std::size_t capacity) : capacity_(capacity) { items_.reserve(capacity); }

  void push(T item) {
    if (capacity_ == 0) return;
    if (items_.size() < capacity_) {
      items_.push_back(std::move(item));
      return;
    }
    items_[head_] = std::move(item);
    head_ = (head_ + 1) % capacity_;
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::size_t capacity() const { return capacity_; }
  // Index 0 is the oldest entry.
  const T& operator[](std::size_t index) const { return items_[(head_ + index) % items_.size()]; }
  const T& newest() const { return (*this)[items_.size() - 1]; }

 private:
  std::vector<T> items_;
  std::size_t capacity_;
  std::size_t head_ = 0;
};

}  // namespace qelt2::devtools
