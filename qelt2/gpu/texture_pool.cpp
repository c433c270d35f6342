/*
 * Lends out textures of one shared size by index and adds an entry when none is free. Acquiring
 * and releasing stamp an entry with the current frame, and trim drops free entries by the age of
 * that stamp. An index is a position in entries_, so it should not be kept across trim, which
 * closes gaps, or resize, which rebuilds the entries as free.
 */
#include "qelt2/gpu/texture_pool.h"

#include <algorithm>

#include "qelt2/core/log.h"

namespace qelt2::gpu {

namespace {
constexpr std::string_view LOG_TARGET = "qelt2::gpu::texture_pool";
}

TexturePool::TexturePool(std::shared_ptr<BindGroupLayout> layout, std::shared_ptr<Sampler> sampler,
                         TextureFormat format, Extent target)
    : layout_(std::move(layout)), sampler_(std::move(sampler)), format_(format), target_(target) {}

TexturePool::Entry TexturePool::make_entry(Device& device, bool in_use) const {
  Entry entry;
  // A zero side, as target_ may hold, becomes 1 here.
  entry.texture = device.create_texture(
      {"TexturePool Entry", {std::max(target_.width, 1u), std::max(target_.height, 1u)}, format_,
       TextureUsage::CopySrc | TextureUsage::CopyDst | TextureUsage::TextureBinding | TextureUsage::RenderAttachment});
  entry.view = device.create_view(entry.texture);
  entry.bind_group = device.create_bind_group("TexturePool Entry BG", layout_, {{0, entry.view}, {1, sampler_}});
  entry.last_used = frame_;
  entry.in_use = in_use;
  return entry;
}

std::size_t TexturePool::acquire(Device& device) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].in_use) {
      entries_[i].in_use = true;
      entries_[i].last_used = frame_;
      return i;
    }
  }
  // The target size is no limit: a seventh entry is logged and still created.
  if (entries_.size() >= TARGET_SIZE) {
    log::logger(LOG_TARGET).warn("TexturePool: growing beyond target size {} (now {})", TARGET_SIZE,
                                 entries_.size() + 1);
  }
  entries_.push_back(make_entry(device, true));
  return entries_.size() - 1;
}

void TexturePool::release(std::span<const std::size_t> acquired) {
  for (std::size_t index : acquired) {
    if (index >= entries_.size()) continue;
    entries_[index].in_use = false;
    entries_[index].last_used = frame_;
  }
}

void TexturePool::trim() {
  // An entry last used in frame 10 goes at frame 130. The stamp never exceeds frame_, so the
  // unsigned difference cannot wrap.
  std::erase_if(entries_, [&](const Entry& e) { return !e.in_use && frame_ - e.last_used >= IDLE_FRAMES; });
}

void TexturePool::resize(Device& device, std::uint32_t width, std::uint32_t height) {
  if (Extent{width, height} == target_) return;
  target_ = {width, height};
  const std::size_t count = entries_.size();
  entries_.clear();
  for (std::size_t i = 0; i < count; ++i) entries_.push_back(make_entry(device, false));
}

TexturePoolStats TexturePool::stats() const {
  TexturePoolStats stats;
  for (const Entry& entry : entries_) {
    stats.entries += 1;
    if (entry.in_use) stats.in_use += 1;
    if (entry.texture) {
      const Extent size = entry.texture->desc.size;
      // Counts four bytes per texel: 100 × 50 gives 20000, plus the 48 below.
      stats.memory_bytes += std::uint64_t{size.width} * size.height * 4;
    }
    stats.memory_bytes += 48;
  }
  return stats;
}

}  // namespace qelt2::gpu
