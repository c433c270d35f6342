#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "qelt2/gpu/device.h"
#include "qelt2/gpu/gl/copy_program.h"
#include "qelt2/gpu/gl/program_cache.h"

namespace qelt2::gpu::gl {

// The device over the GL context current on this thread (OpenGL 3.3 core or OpenGL ES 3.0).
// Offscreen targets are drawn upside down in GL terms so that their rows run top-down as
// surface textures do; only views that present (the window, the offscreen surface) are not.
class GlDevice final : public Device {
 public:
  GlDevice();
  void write_buffer(Buffer& buffer, std::uint64_t offset, std::span<const std::byte> bytes) override;
  void write_texture_rows(Texture& texture, std::uint32_t y, std::uint32_t height,
                          std::span<const std::byte> pixels) override;
  void submit(CommandBuffer commands) override;
  std::vector<std::uint8_t> read_texture(Texture& texture) override;

  bool es() const { return es_; }
  // Programs linked from here on are kept in `dir` between runs and loaded from there.
  void set_program_cache(std::filesystem::path dir) { program_cache_.emplace(std::move(dir)); }
  // A view of the window's own framebuffer, for a window surface.
  std::shared_ptr<TextureView> framebuffer_view(Extent size);
  // Whether a program cache is set and lacks the pipeline's program, though the driver keeps
  // binaries: the driver's own shader cache is then likely as empty.
  bool program_cache_lacks(const RenderPipeline& pipeline) const;

 protected:
  std::unique_ptr<Native> make_buffer(const BufferDescriptor& desc) override;
  std::unique_ptr<Native> make_texture(const TextureDescriptor& desc) override;
  std::unique_ptr<Native> make_view(const Texture& texture) override;
  std::unique_ptr<Native> make_sampler(const SamplerDescriptor& desc) override;
  std::unique_ptr<Native> make_pipeline(const RenderPipelineDescriptor& desc) override;

 private:
  // What the pass's draws last gave GL; a draw sets only what differs from it.
  struct BoundGroup {
    const BindGroup* group = nullptr;
    std::vector<std::uint32_t> dynamic_offsets;
    const ShaderModule* module = nullptr;  // whose textures placed the group's samplers, if it has any
  };
  struct PassBound {
    const RenderPipeline* pipeline = nullptr;
    std::optional<BlendState> blend;  // absent: blending not yet set up in this pass
    std::array<BoundGroup, 4> groups{};
    const Buffer* vertices = nullptr;
    const Buffer* indices = nullptr;
    std::optional<ScissorRect> scissor;
  };
  // What the submission's earlier passes left in GL; a copy changes all of it.
  struct TargetBound {
    std::optional<std::uint32_t> framebuffer;
    std::optional<Extent> viewport;
    std::optional<bool> srgb;
    bool fixed = false;  // depth test and culling off, scissor test on
  };
  struct PassState {
    const TextureView* target = nullptr;
    const RenderPipeline* pipeline = nullptr;
    std::array<const SetBindGroup*, 4> groups{};
    const Buffer* vertices = nullptr;
    const Buffer* indices = nullptr;
    PassBound bound;
    TargetBound target_bound;
  };
  void run(const Command& command, PassState& state);
  void begin_pass(const BeginRenderPass& begin, PassState& state);
  // Forgets the pass; what its targets left in GL stays known.
  static void end_pass(PassState& state);
  void set_scissor(const ScissorRect& rect, PassState& state);
  void draw(const DrawIndexed& draw, PassState& state);
  void use_pipeline(const RenderPipeline& pipeline, PassState& state);
  void bind_groups(const RenderPipeline& pipeline, PassState& state);
  void bind_geometry(const RenderPipeline& pipeline, PassState& state);
  void bind_group(std::uint32_t index, const SetBindGroup& set, const RenderPipeline& pipeline);
  const ProgramCache* program_cache() const { return program_cache_ ? &*program_cache_ : nullptr; }

  bool es_;
  std::optional<ProgramCache> program_cache_;
  CopyProgram copy_program_;
};

}  // namespace qelt2::gpu::gl
