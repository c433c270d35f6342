/*
 * Compares the steps planned for small batch lists with the expected ones, without a GPU device.
 * Helpers build the batches, and plan runs the builder with a pool that numbers its entries 0, 1,
 * 2 in the order they are asked for. The ranges in the expected draws count geometry batches, not
 * vertices, and their end is exclusive.
 */
#include "qelt2/gpu/renderer/frame_plan.h"

#include <gtest/gtest.h>

namespace qelt2::gpu::renderer {
namespace {

using render::batcher::DrawBatch;
using render::display_list::LayerEffect;
using Draw = RenderStep::Draw;

constexpr std::array<double, 4> CLEAR{0.1, 0.2, 0.3, 1};
constexpr std::array<double, 4> NONE{0, 0, 0, 0};

// Six indices make two triangles over the default four vertices; the plan itself only looks at
// whether there are vertices.
DrawBatch geometry(std::size_t vertices = 4) {
  DrawBatch::Geometry g;
  g.vertices.resize(vertices);
  g.indices.resize(vertices == 0 ? 0 : 6);
  return {std::move(g)};
}
DrawBatch begin(LayerEffect effect = {}) { return {DrawBatch::BeginEffect{std::move(effect), {0, 0, 10, 10}}}; }
DrawBatch end() { return {DrawBatch::EndEffect{}}; }

struct Planned {
  std::vector<RenderStep> steps;
  std::vector<std::size_t> acquired;
};

Planned plan(const std::vector<DrawBatch>& batches) {
  Planned p;
  const AcquireEntry acquire = [&] {
    // The argument is the size before the push, so the first entry is 0.
    p.acquired.push_back(p.acquired.size());
    return p.acquired.back();
  };
  p.steps = build_frame_plan(batches, CLEAR, 0.5f, acquire);
  return p;
}

RenderStep draw(bool clear, std::size_t first, std::size_t end, RenderTarget target) {
  // The plan fills in a clear colour even for draws that do not clear, so the expected step
  // carries one too: transparent for layers, CLEAR for the scene.
  return {Draw{clear, first, end, target.to_layer ? NONE : CLEAR, target}};
}
RenderStep composite(std::size_t source, RenderTarget target) { return {RenderStep::Composite{source, target}}; }

TEST(FramePlan, EmptyListStillClearsTheScene) {
  EXPECT_EQ(plan({}).steps, std::vector<RenderStep>{draw(true, 0, 0, RenderTarget::scene())});
  // Geometry without vertices is not uploaded and takes no index.
  EXPECT_EQ(plan({geometry(0)}).steps, std::vector<RenderStep>{draw(true, 0, 0, RenderTarget::scene())});
}

TEST(FramePlan, LoneRegionClearsSceneAndLayerThenComposites) {
  // Both draws are the empty range 0 to 0 and only clear: the scene before something is composited
  // onto it, the layer before it is read.
  const auto p = plan({begin(), end()});
  EXPECT_EQ(p.steps, (std::vector<RenderStep>{draw(true, 0, 0, RenderTarget::scene()),
                                              draw(true, 0, 0, RenderTarget::layer(0)),
                                              composite(0, RenderTarget::scene())}));
}

TEST(FramePlan, ContentAroundRegionLoadsAfterTheComposite) {
  // Batch 0 lies on the scene, 1 and 2 in the layer, and 3 on the scene again, where a second
  // clear would wipe out the composite.
  const auto p = plan({geometry(), begin(), geometry(), geometry(), end(), geometry()});
  EXPECT_EQ(p.steps, (std::vector<RenderStep>{draw(true, 0, 1, RenderTarget::scene()),
                                              draw(true, 1, 3, RenderTarget::layer(0)),
                                              composite(0, RenderTarget::scene()),
                                              draw(false, 3, 4, RenderTarget::scene())}));
}

TEST(FramePlan, NestedRegionCompositesOntoItsParentLayer) {
  // Layer 0 is drawn twice, before and after layer 1 is composited onto it; the second draw, of
  // batch 2, must not clear.
  const auto p = plan({begin(), geometry(), begin(), geometry(), end(), geometry(), end()});
  EXPECT_EQ(p.steps, (std::vector<RenderStep>{draw(true, 0, 0, RenderTarget::scene()),
                                              draw(true, 0, 1, RenderTarget::layer(0)),
                                              draw(true, 1, 2, RenderTarget::layer(1)),
                                              composite(1, RenderTarget::layer(0)),
                                              draw(false, 2, 3, RenderTarget::layer(0)),
                                              composite(0, RenderTarget::scene())}));
}

// A layer is cleared before a region is composited onto it, not after.
TEST(FramePlan, RegionFirstInALayerCompositesOntoTheClearedLayer) {
  const auto p = plan({begin(), begin(), geometry(), end(), end()});
  EXPECT_EQ(p.steps, (std::vector<RenderStep>{draw(true, 0, 0, RenderTarget::scene()),
                                              draw(true, 0, 0, RenderTarget::layer(0)),
                                              draw(true, 0, 1, RenderTarget::layer(1)),
                                              composite(1, RenderTarget::layer(0)),
                                              composite(0, RenderTarget::scene())}));
}

// The blurred backdrop goes onto the target as the region begins, then the region's content.
TEST(FramePlan, BackdropRegionDrawsItsContentStraightOntoItsTarget) {
  const auto p = plan({geometry(), begin({LayerEffect::BACKDROP_BLUR, 8}), geometry(), end(), geometry()});
  // One draw, two blur passes, one composite, then the content and what follows it. The last two
  // go to the same target but stay separate steps, because the region's end flushes. The check
  // comes first since the lines below index into the steps.
  ASSERT_EQ(p.steps.size(), 6u);
  EXPECT_EQ(p.steps[0], draw(true, 0, 1, RenderTarget::scene()));
  EXPECT_TRUE(std::holds_alternative<RenderStep::Blur>(p.steps[1].value));
  EXPECT_TRUE(std::holds_alternative<RenderStep::Blur>(p.steps[2].value));
  EXPECT_EQ(std::get<RenderStep::CompositeBounded>(p.steps[3].value).target, RenderTarget::scene());
  EXPECT_EQ(p.steps[4], draw(false, 1, 2, RenderTarget::scene()));
  EXPECT_EQ(p.steps[5], draw(false, 2, 3, RenderTarget::scene()));
  // Both entries serve the blur passes; the region takes no layer of its own.
  EXPECT_EQ(p.acquired.size(), 2u);
}

TEST(FramePlan, RegionLeftOpenIsNeverComposited) {
  // The final flush still draws the open region's geometry into its layer; what is missing is the
  // composite, which only an end adds.
  const auto p = plan({geometry(), begin(), geometry()});
  EXPECT_EQ(p.steps, (std::vector<RenderStep>{draw(true, 0, 1, RenderTarget::scene()),
                                              draw(true, 1, 2, RenderTarget::layer(0))}));
  // An unmatched end only flushes.
  EXPECT_EQ(plan({geometry(), end(), geometry()}).steps,
            (std::vector<RenderStep>{draw(true, 0, 1, RenderTarget::scene()), draw(false, 1, 2, RenderTarget::scene())}));
}

TEST(FramePlan, BlurRegionTakesASecondEntryForItsPasses) {
  const auto p = plan({begin({LayerEffect::BLUR, 6}), geometry(), end()});
  ASSERT_EQ(p.acquired.size(), 2u);
  // Steps 0 and 1 clear the scene and draw the layer. Entry 0 is the region's and 1 the scratch;
  // the second pass writes back into 0, which is then composited.
  ASSERT_EQ(p.steps.size(), 5u);
  EXPECT_EQ(p.steps[2], (RenderStep{RenderStep::Blur{6, 0, 1, {1, 0}}}));
  EXPECT_EQ(p.steps[3], (RenderStep{RenderStep::Blur{6, 1, 0, {0, 1}}}));
  EXPECT_EQ(p.steps[4], composite(0, RenderTarget::scene()));
}

}  // namespace
}  // namespace qelt2::gpu::renderer
