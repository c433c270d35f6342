#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "qelt2/gpu/device.h"

namespace qelt2::gpu {

// What the pool holds: its textures and their memory, with 48 bytes of bookkeeping per entry.
struct TexturePoolStats {
  std::uint64_t entries = 0;
  std::uint64_t in_use = 0;
  std::uint64_t memory_bytes = 0;
  bool operator==(const TexturePoolStats&) const = default;
};

// Window-sized offscreen textures for effect layers, handed out per frame and reused across
// frames; an entry idle for 120 frames is dropped.
class TexturePool {
 public:
  static constexpr std::size_t TARGET_SIZE = 6;
  static constexpr std::uint64_t IDLE_FRAMES = 120;

  struct Entry {
    std::uint64_t last_used = 0;
    std::shared_ptr<BindGroup> bind_group;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<TextureView> view;
    bool in_use = false;
  };

  TexturePool(std::shared_ptr<BindGroupLayout> layout, std::shared_ptr<Sampler> sampler, TextureFormat format,
              Extent target);

  std::size_t acquire(Device& device);
  void release(std::span<const std::size_t> acquired);
  void trim();
  void resize(Device& device, std::uint32_t width, std::uint32_t height);

  void advance_frame() { ++frame_; }
  std::uint64_t frame() const { return frame_; }
  const std::vector<Entry>& entries() const { return entries_; }
  TexturePoolStats stats() const;
  const Entry& entry(std::size_t index) const { return entries_.at(index); }

 private:
  Entry make_entry(Device& device, bool in_use) const;

  std::vector<Entry> entries_;
  std::shared_ptr<BindGroupLayout> layout_;
  std::shared_ptr<Sampler> sampler_;
  std::uint64_t frame_ = 0;
  TextureFormat format_;
  Extent target_;
};

}  // namespace qelt2::gpu
