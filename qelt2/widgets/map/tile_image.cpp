/*
 * Decodes a tile body and brings it to the atlas's tile size, while a process-wide semaphore
 * bounds how many calls do so at once. The slot is held until decode_tile returns, so resampling
 * counts as well.
 */
#include "qelt2/widgets/map/tile_image.h"

#include <semaphore>

#include "qelt2/core/image_resize.h"
#include "qelt2/gpu/image_decode.h"
#include "qelt2/gpu/tile_atlas.h"

namespace qelt2::widgets::map {
namespace {

// Leaked: fetch threads are detached and may still decode while the process exits.
std::counting_semaphore<MAX_TILE_DECODES>& decode_slots() {
  static auto* slots = new std::counting_semaphore<MAX_TILE_DECODES>(MAX_TILE_DECODES);
  return *slots;
}

// Gives the slot back on every way out, the error return included; a lost slot would lower the
// bound for good.
struct DecodeSlot {
  DecodeSlot() { decode_slots().acquire(); }
  ~DecodeSlot() { decode_slots().release(); }
  DecodeSlot(const DecodeSlot&) = delete;
  DecodeSlot& operator=(const DecodeSlot&) = delete;
};

}  // namespace

expected<std::vector<std::uint8_t>, std::string> decode_tile(std::span<const std::uint8_t> body) {
  const DecodeSlot slot;
  auto image = gpu::decode_image(body, MAX_TILE_SIDE);
  if (!image) return unexpected(image.error());
  if (image->width == gpu::TILE_SIZE && image->height == gpu::TILE_SIZE) return std::move(image->rgba);
  return resize_lanczos3(image->rgba, image->width, image->height, gpu::TILE_SIZE, gpu::TILE_SIZE);
}

}  // namespace qelt2::widgets::map
