/*
 * Stands in for a GPU by keeping the bytes of buffers and textures in ordinary vectors. Writes and
 * buffer copies change those bytes, while passes, draws and copies onto a view are just kept in
 * submitted. Sizes are checked on each write and buffer copy, and a mismatch is fatal.
 */
#include "qelt2/gpu/fake/fake_device.h"

#include <algorithm>
#include <cstring>
#include <variant>

#include "qelt2/core/fatal.h"
#include "qelt2/gpu/size_limits.h"

namespace qelt2::gpu::fake {

namespace {

struct Bytes final : Native {
  // The bytes start out as zero, so a test can tell written places from untouched ones.
  explicit Bytes(std::size_t size) : data(size) {}
  std::vector<std::byte> data;
};

// The cast relies on the native part coming from make_buffer or make_texture below; views,
// samplers and pipelines have none to look into.
Bytes& bytes_of(const std::unique_ptr<Native>& native) { return static_cast<Bytes&>(*native); }

void copy_bytes(const CopyBufferToBuffer& copy) {
  auto& from = bytes_of(copy.source->native).data;
  auto& to = bytes_of(copy.destination->native).data;
  if (copy.source_offset + copy.size > from.size() || copy.destination_offset + copy.size > to.size()) {
    fatal("Buffer copy out of range");
  }
  std::memcpy(to.data() + copy.destination_offset, from.data() + copy.source_offset, copy.size);
}

}  // namespace

void FakeDevice::write_buffer(Buffer& buffer, std::uint64_t offset, std::span<const std::byte> bytes) {
  auto& data = bytes_of(buffer.native).data;
  // Four bytes at offset 14 of a 16-byte buffer would end at 18, so they are refused.
  if (offset + bytes.size() > data.size()) fatal("Buffer write out of range: " + buffer.desc.label);
  std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
}

void FakeDevice::write_texture_rows(Texture& texture, std::uint32_t y, std::uint32_t height,
                                    std::span<const std::byte> pixels) {
  auto& data = bytes_of(texture.native).data;
  // Four bytes per pixel: two rows of a texture 8 wide need exactly 64 bytes, no more and no
  // fewer.
  const std::size_t row = std::size_t{texture.desc.size.width} * 4;
  if (y + height > texture.desc.size.height || pixels.size() != row * height) {
    fatal("Texture write of the wrong size: " + texture.desc.label);
  }
  std::copy(pixels.begin(), pixels.end(), data.begin() + static_cast<std::ptrdiff_t>(row * y));
  // Counts calls, not rows.
  ++texture_writes;
}

void FakeDevice::submit(CommandBuffer commands) {
  // Runs first, so the copies and the stored list both see the commands as this call leaves them.
  keep_inside_targets(commands);
  for (const auto& command : commands.commands) {
    if (const auto* copy = std::get_if<CopyBufferToBuffer>(&command)) copy_bytes(*copy);
  }
  // Moved in last, since the loop above still reads the list.
  submitted.push_back(std::move(commands));
}

std::vector<std::uint8_t> FakeDevice::read_texture(Texture& texture) {
  const auto& data = bytes_of(texture.native).data;
  std::vector<std::uint8_t> pixels(data.size());
  std::memcpy(pixels.data(), data.data(), data.size());
  return pixels;
}

const std::vector<std::byte>& FakeDevice::contents(const Buffer& buffer) { return bytes_of(buffer.native).data; }

std::unique_ptr<Native> FakeDevice::make_buffer(const BufferDescriptor& desc) {
  created.push_back(desc.label);
  return std::make_unique<Bytes>(desc.size);
}

std::unique_ptr<Native> FakeDevice::make_texture(const TextureDescriptor& desc) {
  created.push_back(desc.label);
  // The width is widened first, so the product is not cut to 32 bits.
  return std::make_unique<Bytes>(std::size_t{desc.size.width} * desc.size.height * 4);
}

// Views leave no label in created, unlike samplers and pipelines.
std::unique_ptr<Native> FakeDevice::make_view(const Texture&) { return nullptr; }

std::unique_ptr<Native> FakeDevice::make_sampler(const SamplerDescriptor& desc) {
  created.push_back(desc.label);
  return nullptr;
}

std::unique_ptr<Native> FakeDevice::make_pipeline(const RenderPipelineDescriptor& desc) {
  created.push_back(desc.label);
  return nullptr;
}

}  // namespace qelt2::gpu::fake
