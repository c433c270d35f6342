#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qelt2/gpu/objects.h"

namespace qelt2::gpu {

// The commands of one command buffer, in recording order; both back ends run the same list.
struct BeginRenderPass {
  std::string label;
  std::shared_ptr<TextureView> target;
  std::optional<ColorValue> clear;  // absent: load what the target holds
  std::optional<ScissorRect> clear_area;  // absent: the clear covers the whole target
};
struct EndRenderPass {};
struct SetPipeline {
  std::shared_ptr<RenderPipeline> pipeline;
};
struct SetBindGroup {
  std::uint32_t index = 0;
  std::shared_ptr<BindGroup> group;
  std::vector<std::uint32_t> dynamic_offsets;
};
struct SetVertexBuffer {
  std::shared_ptr<Buffer> buffer;
};
struct SetIndexBuffer {
  std::shared_ptr<Buffer> buffer;
};
struct SetScissor {
  ScissorRect rect;
};
struct DrawIndexed {
  std::uint32_t index_count = 0;
  std::uint32_t first_index = 0;
  std::int32_t base_vertex = 0;
  std::uint32_t instance_count = 1;
};
struct CopyBufferToBuffer {
  std::shared_ptr<Buffer> source;
  std::uint64_t source_offset = 0;
  std::shared_ptr<Buffer> destination;
  std::uint64_t destination_offset = 0;
  std::uint64_t size = 0;
};
// An area of a texture onto the same area of a view the way the view shows it (a window
// counts rows from the bottom), byte for byte.
struct CopyTextureToView {
  std::shared_ptr<Texture> source;
  std::shared_ptr<TextureView> destination;
  ScissorRect area;
};

using Command = std::variant<BeginRenderPass, EndRenderPass, SetPipeline, SetBindGroup, SetVertexBuffer,
                             SetIndexBuffer, SetScissor, DrawIndexed, CopyBufferToBuffer,
                             CopyTextureToView>;

struct CommandBuffer {
  std::string label;
  std::vector<Command> commands;
};

}  // namespace qelt2::gpu
