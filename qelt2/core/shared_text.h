#pragma once

// An immutable text shared by reference count: a copy shares the one buffer, so a text handed
// from frame to frame (a display list's text command) is never copied.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qelt2 {

class SharedText {
 public:
  SharedText() = default;
  // One allocation holds the count and the characters; the empty text needs none.
  explicit SharedText(std::string_view text);
  SharedText(const SharedText& other) noexcept;
  SharedText(SharedText&& other) noexcept;
  SharedText& operator=(const SharedText& other) noexcept;
  SharedText& operator=(SharedText&& other) noexcept;
  ~SharedText();

  std::string_view view() const { return block_ ? std::string_view(chars(), block_->size) : std::string_view(); }
  operator std::string_view() const { return view(); }
  std::size_t size() const { return block_ ? block_->size : 0; }
  bool empty() const { return size() == 0; }
  // Whether both share one buffer, which equal texts made apart do not.
  bool shares_with(const SharedText& other) const { return block_ == other.block_; }

  bool operator==(const SharedText& other) const { return view() == other.view(); }
  bool operator==(std::string_view other) const { return view() == other; }

 private:
  struct Block {
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
  };
  const char* chars() const { return reinterpret_cast<const char*>(block_ + 1); }
  void release() noexcept;

  Block* block_ = nullptr;
};

}  // namespace qelt2
