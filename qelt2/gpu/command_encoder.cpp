/*
 * Turns pass and copy calls into a flat list of commands and runs none of them. A RenderPass
 * appends through a pointer to its encoder, so passes and copies of one encoder land in a single
 * list in call order. Begin and end commands mark where a pass starts and stops in that list.
 */
#include "qelt2/gpu/command_encoder.h"

namespace qelt2::gpu {

RenderPass::RenderPass(CommandEncoder& encoder, BeginRenderPass begin) : encoder_(&encoder) {
  encoder_->record(std::move(begin));
}

RenderPass::~RenderPass() { end(); }

// The command holds a shared pointer, so the pipeline lives at least as long as the recorded list,
// even if the caller lets go of it.
void RenderPass::set_pipeline(const std::shared_ptr<RenderPipeline>& pipeline) {
  encoder_->record(SetPipeline{pipeline});
}

void RenderPass::set_bind_group(std::uint32_t index, const std::shared_ptr<BindGroup>& group,
                                std::vector<std::uint32_t> dynamic_offsets) {
  encoder_->record(SetBindGroup{index, group, std::move(dynamic_offsets)});
}

void RenderPass::set_vertex_buffer(const std::shared_ptr<Buffer>& buffer) { encoder_->record(SetVertexBuffer{buffer}); }

void RenderPass::set_index_buffer(const std::shared_ptr<Buffer>& buffer) { encoder_->record(SetIndexBuffer{buffer}); }

void RenderPass::set_scissor_rect(ScissorRect rect) { encoder_->record(SetScissor{rect}); }

// Set and draw calls must come before end, which clears the encoder pointer they use.
void RenderPass::draw_indexed(std::uint32_t index_count, std::uint32_t first_index, std::int32_t base_vertex,
                              std::uint32_t instance_count) {
  encoder_->record(DrawIndexed{index_count, first_index, base_vertex, instance_count});
}

void RenderPass::end() {
  if (encoder_ == nullptr) return;
  encoder_->record(EndRenderPass{});
  // A null pointer marks the pass as ended, so the destructor after an explicit end records no
  // second end command.
  encoder_ = nullptr;
}

RenderPass CommandEncoder::begin_render_pass(std::string label, std::shared_ptr<TextureView> target,
                                             std::optional<ColorValue> clear,
                                             std::optional<ScissorRect> clear_area) {
  // The pass is built directly in the caller's variable, which is why it can be returned without
  // being copyable.
  return RenderPass(*this, BeginRenderPass{std::move(label), std::move(target), clear, clear_area});
}

void CommandEncoder::copy_buffer_to_buffer(const std::shared_ptr<Buffer>& source, std::uint64_t source_offset,
                                           const std::shared_ptr<Buffer>& destination,
                                           std::uint64_t destination_offset, std::uint64_t size) {
  record(CopyBufferToBuffer{source, source_offset, destination, destination_offset, size});
}

void CommandEncoder::copy_texture_to_view(const std::shared_ptr<Texture>& source,
                                          const std::shared_ptr<TextureView>& destination, ScissorRect area) {
  record(CopyTextureToView{source, destination, area});
}

}  // namespace qelt2::gpu
