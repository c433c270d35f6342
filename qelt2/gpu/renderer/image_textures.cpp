/*
 * Turns decoded pixels into a sampled texture with its view and bind group, kept by image id for
 * draws to look up.
 */
#include "qelt2/gpu/renderer/image_textures.h"

#include "qelt2/gpu/renderer/pipelines.h"

namespace qelt2::gpu::renderer {

void ImageTextures::upload(Device& device, const PendingUpload& image) {
  // Pixels take four bytes each; widening the width first computes the product in std::size_t
  // instead of 32 bits.
  if (image.width == 0 || image.height == 0 || image.pixels.size() != std::size_t{image.width} * image.height * 4) {
    return;
  }
  Entry entry;
  // Decoded images hold sRGB bytes; sampling turns them into linear light.
  entry.texture = device.create_texture({"Image Texture", {image.width, image.height}, TextureFormat::Rgba8UnormSrgb,
                                         TextureUsage::TextureBinding | TextureUsage::CopyDst});
  device.write_texture(*entry.texture, std::as_bytes(std::span(image.pixels)));
  entry.view = device.create_view(entry.texture);
  entry.bind_group = texture_bind_group(device, "Image BG", layout_, entry.view, sampler_);
  // A second upload under the same id replaces the first entry.
  entries_[image.id] = std::move(entry);
}

std::shared_ptr<BindGroup> ImageTextures::bind_group(std::uint32_t id) const {
  const auto entry = entries_.find(id);
  return entry == entries_.end() ? nullptr : entry->second.bind_group;
}

}  // namespace qelt2::gpu::renderer
