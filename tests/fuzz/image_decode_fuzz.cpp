// Image decoding takes bytes from files and the network: any input gives an image or an error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "qelt2/gpu/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const auto decoded = qelt2::gpu::decode_image(std::span<const std::uint8_t>(data, size));
  if (decoded && decoded->rgba.size() != static_cast<size_t>(decoded->width) * decoded->height * 4) std::abort();
  return 0;
}
