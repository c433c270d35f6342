/*
 * Manages a heap block that holds a reference count, a size and then the characters. Copies add a
 * reference, moves hand the pointer over, and release() frees the block with the last one. A null
 * block_ is the empty text.
 */
#include "qelt2/core/shared_text.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "qelt2/core/fatal.h"

namespace qelt2 {

SharedText::SharedText(std::string_view text) {
  if (text.empty()) return;
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) fatal("SharedText: a text of more than 4 GiB");
  void* memory = ::operator new(sizeof(Block) + text.size());
  block_ = new (memory) Block{{1}, static_cast<std::uint32_t>(text.size())};
  std::memcpy(static_cast<char*>(memory) + sizeof(Block), text.data(), text.size());
}

SharedText::SharedText(const SharedText& other) noexcept : block_(other.block_) {
  // Relaxed order is enough, as `other` holds a reference that keeps the block alive meanwhile.
  if (block_) block_->refs.fetch_add(1, std::memory_order_relaxed);
}

SharedText::SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
  Block* const taken = other.block_;
  // The new reference comes first: on self-assignment with a count of 1, releasing first would
  // free the block about to be kept.
  if (taken) taken->refs.fetch_add(1, std::memory_order_relaxed);
  release();
  block_ = taken;
  return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
  if (this != &other) {
    release();
    block_ = std::exchange(other.block_, nullptr);
  }
  return *this;
}

SharedText::~SharedText() { release(); }

void SharedText::release() noexcept {
  if (!block_) return;
  // The ordering makes the other owners' use of the block happen before it is freed.
  if (block_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    block_->~Block();
    ::operator delete(block_);
  }
  block_ = nullptr;
}

}  // namespace qelt2
