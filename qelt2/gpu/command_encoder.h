/*
 * Lets a caller build a CommandBuffer step by step. The encoder owns the buffer, begin_render_pass
 * hands out a pass that writes into it, and finish gives the buffer away. The order is to end each
 * pass, then call finish, then submit the result.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qelt2/gpu/commands.h"

namespace qelt2::gpu {

class CommandEncoder;

// Records into its encoder until `end`; a pass left open is ended by the destructor.
class RenderPass {
 public:
  RenderPass(CommandEncoder& encoder, BeginRenderPass begin);
  // A copy would hold the same encoder and record a second end command for the same pass.
  RenderPass(const RenderPass&) = delete;
  RenderPass& operator=(const RenderPass&) = delete;
  ~RenderPass();

  void set_pipeline(const std::shared_ptr<RenderPipeline>& pipeline);
  void set_bind_group(std::uint32_t index, const std::shared_ptr<BindGroup>& group,
                      std::vector<std::uint32_t> dynamic_offsets = {});
  void set_vertex_buffer(const std::shared_ptr<Buffer>& buffer);
  void set_index_buffer(const std::shared_ptr<Buffer>& buffer);
  void set_scissor_rect(ScissorRect rect);
  // The defaults draw one instance starting at the first index.
  void draw_indexed(std::uint32_t index_count, std::uint32_t first_index = 0, std::int32_t base_vertex = 0,
                    std::uint32_t instance_count = 1);
  void end();

 private:
  // Not owned, and null once the pass has ended; the encoder must stay in place while a pass is
  // open.
  CommandEncoder* encoder_;
};

class CommandEncoder {
 public:
  explicit CommandEncoder(std::string label) { buffer_.label = std::move(label); }

  // `clear` absent loads the target's contents; `clear_area` limits the clear, the rest is kept.
  RenderPass begin_render_pass(std::string label, std::shared_ptr<TextureView> target,
                               std::optional<ColorValue> clear, std::optional<ScissorRect> clear_area = std::nullopt);
  void copy_buffer_to_buffer(const std::shared_ptr<Buffer>& source, std::uint64_t source_offset,
                             const std::shared_ptr<Buffer>& destination, std::uint64_t destination_offset,
                             std::uint64_t size);
  void copy_texture_to_view(const std::shared_ptr<Texture>& source, const std::shared_ptr<TextureView>& destination,
                            ScissorRect area);
  void record(Command command) { buffer_.commands.push_back(std::move(command)); }
  // Moves the commands out, so a pass still open would record its end into the emptied buffer
  // instead of the returned one.
  CommandBuffer finish() { return std::move(buffer_); }

 private:
  CommandBuffer buffer_;
};

}  // namespace qelt2::gpu
