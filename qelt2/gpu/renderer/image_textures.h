#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "qelt2/gpu/device.h"
#include "qelt2/gpu/image_store.h"

namespace qelt2::gpu::renderer {

// The GPU side of decoded images: one texture, view and "Image BG" per image id. Only grows.
class ImageTextures {
 public:
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<TextureView> view;
    std::shared_ptr<BindGroup> bind_group;
  };

  ImageTextures(std::shared_ptr<BindGroupLayout> layout, std::shared_ptr<Sampler> sampler)
      : layout_(std::move(layout)), sampler_(std::move(sampler)) {}

  // A texture for the image's pixels; pixels that do not fill width × height are not uploaded.
  void upload(Device& device, const PendingUpload& image);
  // Null while the image has no texture (still decoding, or failed).
  std::shared_ptr<BindGroup> bind_group(std::uint32_t id) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::shared_ptr<BindGroupLayout> layout_;
  std::shared_ptr<Sampler> sampler_;
  std::unordered_map<std::uint32_t, Entry> entries_;
};

}  // namespace qelt2::gpu::renderer
