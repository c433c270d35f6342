#include "qelt2/gpu/renderer/renderer.h"

#include <algorithm>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "qelt2/core/testing/log_capture.h"
#include "qelt2/gpu/fake/fake_device.h"
#include "qelt2/gpu/image_store.h"
#include "qelt2/gpu/renderer/uniforms.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::gpu::renderer {
namespace {

using render::display_list::CornerRadii;
using render::display_list::DisplayList;
using render::display_list::LayerEffect;

class FailingSurface final : public Surface {
 public:
  qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> current_texture() override {
    return qelt2::unexpected(SurfaceError::Outdated);
  }
  void present(std::optional<ScissorRect>) override { ++presented; }
  int presented = 0;
};

// The glyph atlas reads the same pinned fonts as the atlas tests in this process.
struct PinnedFonts {
  PinnedFonts() { text::testing::pin_packaged_fonts(); }
};

struct RendererTest : ::testing::Test {
  PinnedFonts fonts;
  fake::FakeDevice device;
  Renderer renderer{device, TextureFormat::Rgba8UnormSrgb, 200, 100, 100, 50, std::nullopt};
  OffscreenSurface surface{device, {200, 100}, TextureFormat::Rgba8UnormSrgb};
  DisplayList list;

  void SetUp() override {
    list.clear();
    list.set_viewport(100, 50);
  }

  FrameCounts frame() { return renderer.render(device, surface, list, {0.1f, 0.2f, 0.3f, 1}); }
  // The list's frame, past the first frames of a window, which draw onto it and then copy all
  // of the scene.
  void settled_frame() {
    frame();
    frame();
  }

  // The labels of the passes of the last submission, in order.
  std::vector<std::string> passes() const {
    std::vector<std::string> labels;
    for (const auto& command : device.submitted.back().commands) {
      if (const auto* begin = std::get_if<BeginRenderPass>(&command)) labels.push_back(begin->label);
    }
    return labels;
  }

  template <typename T>
  std::vector<T> commands() const {
    std::vector<T> found;
    for (const auto& command : device.submitted.back().commands) {
      if (const auto* c = std::get_if<T>(&command)) found.push_back(*c);
    }
    return found;
  }
};

TEST_F(RendererTest, ANewScenesFirstFrameGoesOntoTheWindowThenIntoTheScene) {
  EXPECT_EQ(frame(), (FrameCounts{0, 0}));
  ASSERT_EQ(device.submitted.size(), 2u);
  // Drawn onto the window and presented, then drawn into the scene; nothing is copied.
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& commands = device.submitted[i].commands;
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const Command& c) { return std::holds_alternative<CopyTextureToView>(c); }),
              0);
    const auto& begin = std::get<BeginRenderPass>(commands.front());
    EXPECT_EQ(begin.label, "Clear Pass");
    EXPECT_EQ(begin.clear, (ColorValue{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(begin.target->texture, i == 0 ? surface.texture() : renderer.scene_texture());
  }
  EXPECT_EQ(surface.presented(), 1u);
  EXPECT_EQ(renderer.texture_pool().frame(), 1u);
  // Later frames draw into the scene only. The first copy takes all of it, the next ones what
  // changed.
  for (const ScissorRect area : {ScissorRect{0, 0, 200, 100}, ScissorRect{18, 18, 44, 24}}) {
    SetUp();
    list.push_rounded_rect({10, 10, 20, 10}, {area.x / 20.0f, 0, 0, 1}, {});
    frame();
    EXPECT_EQ(commands<BeginRenderPass>()[0].target->texture, renderer.scene_texture());
    const auto copies = commands<CopyTextureToView>();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].source, renderer.scene_texture());
    EXPECT_EQ(copies[0].destination, *surface.current_texture());
    EXPECT_EQ(copies[0].area, area);
  }
  EXPECT_EQ(device.submitted.size(), 4u);
  EXPECT_EQ(surface.presented(), 3u);
}

// A window that keeps its buffer and notes what each present says changed.
class PresentLog final : public Surface {
 public:
  explicit PresentLog(Device& device) : inner_(device, {200, 100}, TextureFormat::Rgba8UnormSrgb) {}
  qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> current_texture() override {
    return inner_.current_texture();
  }
  void present(std::optional<ScissorRect> area) override {
    changed.push_back(area);
    inner_.present(area);
  }
  std::uint32_t buffer_age() const override { return inner_.buffer_age(); }
  std::vector<std::optional<ScissorRect>> changed;

 private:
  OffscreenSurface inner_;
};

// A surface that copies its buffer onto the screen is told what to copy: a frame that changed a
// box, only the box; a frame that changed nothing, nothing.
TEST_F(RendererTest, APresentNamesOnlyWhatTheFrameCopiedOntoTheSurface) {
  PresentLog window(device);
  const auto paint = [&](Color box) {
    SetUp();
    list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
    list.push_rounded_rect({10, 10, 20, 10}, box, {});
    renderer.render(device, window, list, {0.1f, 0.2f, 0.3f, 1});
  };
  paint({1, 0, 0, 1});
  paint({1, 0, 0, 1});
  paint({0, 0, 1, 1});
  paint({0, 0, 1, 1});
  const ScissorRect whole{0, 0, 200, 100};
  EXPECT_EQ(window.changed, (std::vector<std::optional<ScissorRect>>{whole, whole, ScissorRect{18, 18, 44, 24},
                                                                      std::nullopt}));
}

TEST_F(RendererTest, BlurRegionRunsItsPassesAndReusesThePoolNextFrame) {
  list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
  list.push_effect({LayerEffect::BLUR, 4}, {10, 10, 40, 20});
  list.push_rounded_rect({10, 10, 40, 20}, {1, 0, 0, 1}, CornerRadii::all(4));
  list.pop_effect();
  const auto counts = frame();
  EXPECT_EQ(counts, (FrameCounts{1, 6}));  // the box under the region is the scene's clear
  EXPECT_EQ(passes(), (std::vector<std::string>{"Clear Pass", "Draw Pass", "Blur Pass", "Blur Pass", "Composite Pass"}));
  // Each blur reads the block copied in just before it.
  const auto copies = commands<CopyBufferToBuffer>();
  ASSERT_EQ(copies.size(), 2u);
  const auto expect_blocks = [&](const std::vector<CopyBufferToBuffer>& copies) {
    for (std::size_t i = 0; i < copies.size(); ++i) {
      BlurUniforms block;
      std::memcpy(&block, fake::FakeDevice::contents(*copies[i].source).data() + copies[i].source_offset, sizeof block);
      EXPECT_EQ(block.resolution[0], 200);
      EXPECT_EQ(block.radius, 4);
      EXPECT_EQ(block.direction[0], i == 0 ? 1 : 0);
      EXPECT_EQ(block.direction[1], i == 0 ? 0 : 1);
    }
  };
  expect_blocks(copies);
  EXPECT_EQ(renderer.texture_pool().entries().size(), 2u);

  const auto created = device.created.size();
  renderer.redraw_all();
  frame();
  // The pool's textures, the geometry and the staged uniforms' buffers are all kept for the next frame.
  EXPECT_EQ(std::vector<std::string>(device.created.begin() + static_cast<std::ptrdiff_t>(created), device.created.end()),
            std::vector<std::string>{});
  expect_blocks(commands<CopyBufferToBuffer>());
}

TEST_F(RendererTest, BackdropBlurReadsTheSceneAndCompositesInsideItsBounds) {
  list.push_rounded_rect({0, 0, 100, 50}, {1, 0, 0, 1}, {});
  list.push_effect({LayerEffect::BACKDROP_BLUR, 8}, {10.5f, 5, 20, 10});
  list.push_rounded_rect({10.5f, 5, 20, 10}, {1, 1, 1, 0.3f}, {});
  list.pop_effect();
  frame();
  // The content is drawn onto the scene over the blurred backdrop, without a layer of its own.
  EXPECT_EQ(passes(), (std::vector<std::string>{"Clear Pass", "Blur Pass", "Blur Pass", "Composite Bounded Pass",
                                                "Draw Pass"}));
  // The blur passes write all that is read of them: they clear nothing.
  const auto begins = commands<BeginRenderPass>();
  EXPECT_FALSE(begins[1].clear.has_value());
  EXPECT_FALSE(begins[2].clear.has_value());
  // The scene is read while the frame is drawn, so it is drawn there first, then copied. What
  // lies under the region is kept first, and the first blur reads it there.
  EXPECT_EQ(device.submitted.size(), 1u);
  const auto copies = commands<CopyTextureToView>();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].source, renderer.scene_texture());
  EXPECT_EQ(copies[0].destination->texture->desc.label, "Kept Backdrop");
  const auto groups = commands<SetBindGroup>();
  const auto reads_kept = std::find_if(groups.begin(), groups.end(), [&](const SetBindGroup& set) {
    const auto* view = std::get_if<std::shared_ptr<TextureView>>(&set.group->entries[0].resource);
    return set.index == 1 && view != nullptr && (*view)->texture == copies[0].destination->texture;
  });
  EXPECT_NE(reads_kept, groups.end());
  // Scale 2: the bounds are x from 21, width ⌈40⌉. The first blur also covers the 9 rows above
  // and below that the second one reads.
  const auto scissors = commands<SetScissor>();
  ASSERT_GE(scissors.size(), 4u);
  const std::vector<SetScissor> last(scissors.end() - 4, scissors.end() - 1);
  EXPECT_EQ(last[0].rect, (ScissorRect{21, 1, 40, 38}));
  EXPECT_EQ(last[1].rect, (ScissorRect{21, 10, 40, 20}));
  EXPECT_EQ(last[2].rect, (ScissorRect{21, 10, 40, 20}));
  EXPECT_EQ(renderer.texture_pool().entries().size(), 2u);
}

// A window whose buffers come back with unknown content.
class ForgetfulSurface final : public Surface {
 public:
  explicit ForgetfulSurface(Device& device) : inner_(device, {200, 100}, TextureFormat::Rgba8UnormSrgb) {}
  qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> current_texture() override {
    return inner_.current_texture();
  }
  void present(std::optional<ScissorRect> changed) override { inner_.present(changed); }

 private:
  OffscreenSurface inner_;
};

TEST_F(RendererTest, AnUnchangedFrameDrawsNothingAndCopiesOnlyWhatTheBufferLacks) {
  list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
  list.push_rounded_rect({10, 10, 20, 10}, {1, 0, 0, 1}, {});
  settled_frame();
  frame();
  EXPECT_TRUE(renderer.last_damage().empty());
  EXPECT_EQ(passes(), std::vector<std::string>{});
  // The surface still holds the last frame.
  EXPECT_EQ(commands<CopyTextureToView>().size(), 0u);
  EXPECT_EQ(surface.presented(), 3u);
  ForgetfulSurface forgetful(device);
  renderer.render(device, forgetful, list, {0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(passes(), std::vector<std::string>{});
  const auto copies = commands<CopyTextureToView>();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].source, renderer.scene_texture());
  EXPECT_EQ(copies[0].area, (ScissorRect{0, 0, 200, 100}));
}

TEST_F(RendererTest, AChangedBoxIsClearedAndDrawnAloneWithinItsDamage) {
  list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
  list.push_rounded_rect({10, 10, 20, 10}, {1, 0, 0, 1}, {});
  list.push_text("far", {60, 30, 30, 15}, {0, 0, 0, 1}, 10);
  settled_frame();
  SetUp();
  list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
  list.push_rounded_rect({10, 10, 20, 10}, {0, 0, 1, 1}, {});
  list.push_text("far", {60, 30, 30, 15}, {0, 0, 0, 1}, 10);
  // The page is the scene's clear: only the box is drawn.
  EXPECT_EQ(frame(), (FrameCounts{1, 6}));
  // Scale 2, a pixel wider on each side for edge coverage.
  const Ink expected{18, 18, 62, 42};
  EXPECT_EQ(renderer.last_damage(), expected);
  const auto begins = commands<BeginRenderPass>();
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].clear_area, expected.scissor());
  // The box; the text lies outside.
  EXPECT_EQ(commands<DrawIndexed>().size(), 1u);
  EXPECT_EQ(renderer.draw_batches().size(), 2u);
  for (const auto& scissor : commands<SetScissor>()) EXPECT_EQ(scissor.rect, *expected.scissor());
  // The surface holds the frame before: only the damage is copied onto it.
  const auto copies = commands<CopyTextureToView>();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].area, *expected.scissor());
}

TEST_F(RendererTest, TwoChangesFarApartAreEachRedrawnAndCopiedAlone) {
  const auto paint = [&](Color changed) {
    SetUp();
    list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
    list.push_rounded_rect({2, 2, 6, 4}, changed, {});
    list.push_rounded_rect({40, 20, 10, 6}, {0, 1, 0, 1}, {});
    list.push_rounded_rect({90, 42, 6, 4}, changed, {});
  };
  paint({1, 0, 0, 1});
  settled_frame();
  paint({0, 0, 1, 1});
  frame();
  // Scale 2, and the smoothed edges' two pixels.
  const std::vector<Ink> parts{{2, 2, 18, 14}, {178, 82, 194, 94}};
  ASSERT_EQ(std::vector<Ink>(renderer.last_damage_parts().parts().begin(), renderer.last_damage_parts().parts().end()),
            parts);
  const auto begins = commands<BeginRenderPass>();
  ASSERT_EQ(begins.size(), 2u);
  const auto copies = commands<CopyTextureToView>();
  ASSERT_EQ(copies.size(), 2u);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(begins[i].clear_area, parts[i].scissor());
    EXPECT_EQ(copies[i].area, *parts[i].scissor());
  }
}

// Each part of a frame's damage runs the whole plan: the passes of a backdrop blur far from
// the part, and the drawing after it, are left out rather than begun with nothing to draw. A
// wide blur's reduced copy is kept only where its blur reads: the change lies beyond that.
TEST_F(RendererTest, AChangeFarFromABackdropBlurRunsNoneOfItsPasses) {
  for (const float radius : {4.0f, 14.0f}) {
    const auto paint = [&](Color changed) {
      SetUp();
      list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
      list.push_rounded_rect({2, 2, 6, 4}, changed, {});
      list.push_effect({LayerEffect::BACKDROP_BLUR, radius}, {60, 20, 30, 20});
      list.push_rounded_rect({60, 20, 30, 20}, {1, 1, 1, 0.3f}, {});
      list.pop_effect();
      list.push_rounded_rect({70, 44, 20, 4}, {0, 1, 0, 1}, {});
    };
    paint({1, 0, 0, 1});
    settled_frame();
    paint({0, 0, 1, 1});
    frame();
    EXPECT_EQ(renderer.last_damage_parts().parts().size(), 1u) << radius;
    EXPECT_EQ(passes(), std::vector<std::string>{"Draw Pass"}) << radius;
    EXPECT_EQ(commands<CopyTextureToView>().size(), 1u) << radius << ": only onto the window";
  }
}

// The blur's taps are texels: on a window scaled below 1 the kept backdrop still takes in what
// the frame redrew as far around the region as they read.
TEST_F(RendererTest, AWindowScaledDownKeepsTheBackdropAsFarAsTheTapsRead) {
  Renderer small{device, TextureFormat::Rgba8UnormSrgb, 100, 50, 200, 100, std::nullopt};
  OffscreenSurface window{device, {100, 50}, TextureFormat::Rgba8UnormSrgb};
  const auto paint = [&](Color changed) {
    list.clear();
    list.set_viewport(200, 100);
    list.push_rounded_rect({0, 0, 200, 100}, {1, 1, 1, 1}, {});
    list.push_rounded_rect({84, 40, 6, 6}, changed, {});
    list.push_effect({LayerEffect::BACKDROP_BLUR, 8}, {100, 20, 60, 40});
    list.push_rounded_rect({100, 20, 60, 40}, {1, 1, 1, 0.3f}, {});
    list.pop_effect();
    small.render(device, window, list, {0.1f, 0.2f, 0.3f, 1});
  };
  paint({1, 0, 0, 1});
  paint({1, 0, 0, 1});
  paint({0, 0, 1, 1});
  const auto copies = commands<CopyTextureToView>();
  const auto kept = std::find_if(copies.begin(), copies.end(), [](const CopyTextureToView& copy) {
    return copy.destination->texture->desc.label == "Kept Backdrop";
  });
  ASSERT_NE(kept, copies.end());
  // The region from x 50; its first pass reads 9 texels left of it, which the box redrew.
  EXPECT_LE(kept->area.x, 50u - 9u);
  EXPECT_LE(small.last_damage().x0, 50u - 9u);
}

// A wide backdrop blur keeps the reduced copy of what lies under its region rather than the
// scene itself: a change under it reduces the blocks of the scene it redrew straight into the
// copy, which the first blur reads. The damage takes in whole blocks, as the copy keeps no other.
TEST_F(RendererTest, AChangeUnderAWideBackdropBlurReducesItsBlocksIntoTheKeptCopy) {
  const auto paint = [&](Color changed) {
    SetUp();
    list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
    list.push_rounded_rect({41, 20, 5, 5}, changed, {});
    list.push_effect({LayerEffect::BACKDROP_BLUR, 14}, {0, 0, 100, 50});
    list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 0.3f}, {});
    list.pop_effect();
  };
  paint({1, 0, 0, 1});
  settled_frame();
  paint({0, 0, 1, 1});
  frame();
  // The box from x 82 to 92, its smoothed edges' two pixels and the blur's reach (10 texels of
  // the halved copy, 20 pixels, at scale 2, and 1): from 39 to 135, in blocks from 38 to 136.
  const Ink damage = renderer.last_damage();
  EXPECT_EQ(damage.x0, 38u);
  EXPECT_EQ(damage.x1, 136u);
  EXPECT_EQ(damage.y0 % 2 + damage.y1 % 2, 0u);
  EXPECT_EQ(passes(), (std::vector<std::string>{"Draw Pass", "Blur Pass", "Blur Pass", "Blur Pass",
                                                "Composite Bounded Pass", "Draw Pass"}));
  const auto copies = commands<CopyTextureToView>();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].destination, surface.current_texture().value());
  // The reduction draws into the kept copy from the scene, over the damage's blocks.
  const auto& commands = device.submitted.back().commands;
  std::vector<std::size_t> begins;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (std::holds_alternative<BeginRenderPass>(commands[i])) begins.push_back(i);
  }
  const auto& reduction = std::get<BeginRenderPass>(commands[begins[1]]);
  EXPECT_EQ(reduction.target->texture->desc.label, "Kept Backdrop");
  std::optional<ScissorRect> reduced;
  std::set<std::string> read;
  for (std::size_t i = begins[1]; i < begins[3]; ++i) {
    if (const auto* scissor = std::get_if<SetScissor>(&commands[i]); scissor != nullptr && i < begins[2]) {
      reduced = scissor->rect;
    }
    if (const auto* set = std::get_if<SetBindGroup>(&commands[i]); set != nullptr && set->index == 1) {
      read.insert(set->group->label);
    }
  }
  EXPECT_EQ(reduced, (ScissorRect{19, damage.y0 / 2, 49, (damage.y1 - damage.y0) / 2}));
  EXPECT_EQ(read, (std::set<std::string>{"Scene BG", "Kept Backdrop BG"}));
}

TEST_F(RendererTest, ABoxAddedInAClipOfItsOwnRedrawsOnlyAroundWhatChanged) {
  const auto paint = [&](bool added) {
    SetUp();
    list.push_rounded_rect({0, 0, 100, 50}, {1, 1, 1, 1}, {});
    list.push_rounded_rect({10, 5, 20, 8}, added ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1}, {});
    list.push_rounded_rect({70, 35, 20, 8}, {0, 0, 1, 1}, {});
    if (!added) return;
    list.push_clip({10, 20, 30, 10});
    list.push_rounded_rect({10, 20, 20, 8}, {1, 0, 0, 1}, {});
    list.pop_clip();
  };
  paint(false);
  settled_frame();
  paint(true);
  frame();
  // A batch more, and the one before it changed: the far box that both frames draw stays.
  const Ink damage = renderer.last_damage();
  EXPECT_LE(damage.x0, 20u);
  EXPECT_LE(damage.y0, 10u);
  EXPECT_GE(damage.y1, 56u);
  EXPECT_LE(damage.x1, 100u) << "the far box";
}

TEST_F(RendererTest, FramesThatCannotBeComparedAreRedrawnWhole) {
  const Ink whole = Ink::whole({200, 100});
  const auto paint = [&](bool animated) {
    SetUp();
    list.push_rounded_rect({10, 10, 20, 10}, {1, 0, 0, 1}, {});
    if (!animated) return;
    list.push_effect({LayerEffect{17, 0.5f}}, {40, 10, 20, 20});  // a post-process program
    list.push_rounded_rect({40, 10, 20, 20}, {0, 1, 0, 1}, {});
    list.pop_effect();
  };
  paint(false);
  EXPECT_EQ(frame(), (FrameCounts{1, 6}));
  EXPECT_EQ(renderer.last_damage(), whole) << "first frame";
  frame();
  EXPECT_TRUE(renderer.last_damage().empty());
  renderer.render(device, surface, list, {1, 1, 1, 1});
  EXPECT_EQ(renderer.last_damage(), whole) << "another clear colour";
  renderer.redraw_all();
  renderer.render(device, surface, list, {1, 1, 1, 1});
  EXPECT_EQ(renderer.last_damage(), whole) << "asked for";
  renderer.resize(device, 200, 100, 100, 50);
  renderer.render(device, surface, list, {1, 1, 1, 1});
  EXPECT_EQ(renderer.last_damage(), whole) << "resized";
  paint(true);
  for (int i = 0; i < 2; ++i) {
    renderer.render(device, surface, list, {1, 1, 1, 1});
    EXPECT_EQ(renderer.last_damage(), whole) << "a post-process region, frame " << i;
  }
}

TEST_F(RendererTest, APageBoxThatTurnsAnotherColourRedrawsTheWholeScene) {
  // The page box is drawn as the scene's clear, so no batch of it is there to compare.
  const auto paint = [&](Color page) {
    SetUp();
    list.push_rounded_rect({0, 0, 100, 50}, page, {});
    list.push_rounded_rect({10, 10, 20, 10}, {1, 0, 0, 1}, {});
  };
  paint({1, 1, 1, 1});
  frame();
  paint({1, 1, 1, 1});
  frame();
  EXPECT_TRUE(renderer.last_damage().empty());
  paint({0, 0, 0, 1});
  frame();
  EXPECT_EQ(renderer.last_damage(), Ink::whole({200, 100}));
}

TEST_F(RendererTest, BatchesAreScissoredInPhysicalPixels) {
  list.push_clip({10, 5, 20, 10});
  list.push_rounded_rect({0, 0, 100, 50}, {1, 0, 0, 1}, {});
  list.pop_clip();
  frame();
  EXPECT_EQ(commands<SetScissor>().at(0).rect, (ScissorRect{20, 10, 40, 20}));
}

TEST_F(RendererTest, OnlyBatchesUnderARoundedClipDrawWithTheRoundedClip) {
  list.push_rounded_rect({0, 0, 20, 20}, {1, 0, 0, 1}, {});
  list.push_text("a", {2, 24, 20, 20}, {1, 1, 1, 1}, 12);
  list.push_clip_rounded({40, 0, 20, 20}, CornerRadii::all(6));
  list.push_rounded_rect({40, 0, 20, 20}, {0, 1, 0, 1}, {});
  list.pop_clip();
  list.push_clip_rounded({70, 0, 20, 20}, CornerRadii::all(0));
  list.push_rounded_rect({70, 0, 20, 20}, {0, 0, 1, 1}, {});
  list.pop_clip();
  frame();
  std::vector<std::string> labels;
  for (const auto& set : commands<SetPipeline>()) labels.push_back(set.pipeline->desc.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Square Rect Pipeline", "Square Text Pipeline", "Rect Pipeline",
                                              "Square Rect Pipeline"}));
}

TEST_F(RendererTest, AClipRoundedAtOneCornerOnlyDrawsWithTheRoundedClip) {
  const CornerRadii corners[] = {{6, 0, 0, 0}, {0, 6, 0, 0}, {0, 0, 6, 0}, {0, 0, 0, 6}};
  for (const CornerRadii& radii : corners) {
    list.clear();
    list.set_viewport(100, 50);
    list.push_clip_rounded({40, 0, 20, 20}, radii);
    list.push_rounded_rect({40, 0, 20, 20}, {0, 1, 0, 1}, {});
    list.pop_clip();
    frame();
    const auto sets = commands<SetPipeline>();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].pipeline->desc.label, "Rect Pipeline")
        << radii.top_left << " " << radii.top_right << " " << radii.bottom_right << " " << radii.bottom_left;
  }
}

TEST_F(RendererTest, EveryRoundedClipKeepsItsOwnSlotBeyond64) {
  for (std::uint32_t i = 0; i < 70; ++i) {
    list.push_clip_rounded({static_cast<float>(i), 0, 20, 20}, CornerRadii::all(6));
    list.push_rounded_rect({static_cast<float>(i), 0, 20, 20}, {1, 0, 0, 1}, {});
    list.pop_clip();
  }
  frame();
  const auto& batches = renderer.draw_batches();
  ASSERT_EQ(batches.size(), 70u);
  EXPECT_EQ(batches[0].uniform_offset, 256u);
  EXPECT_EQ(batches[69].uniform_offset, 70u * 256u);
  ASSERT_GE(renderer.uniform_buffer()->desc.size, 71u * 256u);
  Uniforms last;
  std::memcpy(&last, fake::FakeDevice::contents(*renderer.uniform_buffer()).data() + 70 * 256, sizeof last);
  EXPECT_EQ(last.clip_rect[0], 69);
  EXPECT_EQ(last.clip_corner_radius[2], 6);
  EXPECT_EQ(last.resolution[0], 100);
}

TEST_F(RendererTest, ImagesDrawOnceTheirPixelsAreUploaded) {
  for (float x : {0.0f, 50.0f}) {
    list.push_clip({x, 0, 50, 50});
    list.push_image({x, 0, 50, 50}, {0, 0, 1, 1}, {1, 1, 1, 1}, 1);
    list.pop_clip();
  }
  frame();
  EXPECT_EQ(renderer.draw_batches().size(), 2u);
  EXPECT_EQ(commands<DrawIndexed>().size(), 0u);  // image 1 has no texture yet

  const auto pixels = std::make_shared<const std::vector<std::uint8_t>>(2 * 2 * 4, 255);
  const auto [id, state] = renderer.image_store()->lock()->request(ImageSource::Rgba{"white", pixels, 2, 2});
  ASSERT_EQ(id, 1u);
  frame();  // uploaded by this frame's poll, drawn in the same frame
  EXPECT_EQ(renderer.image_textures().size(), 1u);
  EXPECT_EQ(commands<DrawIndexed>().size(), 2u);
  const auto group = renderer.image_textures().bind_group(1);
  const auto binds = commands<SetBindGroup>();
  EXPECT_EQ(std::count_if(binds.begin(), binds.end(), [&](const SetBindGroup& b) { return b.group == group; }), 1);
}

TEST_F(RendererTest, TileQuadsWaitForTheFirstTile) {
  list.push_image({0, 0, 50, 50}, {0, 0, 0.125f, 0.125f}, {1, 1, 1, 1}, 0);
  frame();
  EXPECT_EQ(commands<DrawIndexed>().size(), 0u);
  renderer.init_tile_atlas();
  const auto atlas = renderer.tile_atlas();
  renderer.init_tile_atlas();
  EXPECT_EQ(renderer.tile_atlas(), atlas);
  frame();
  // No tile yet: no texture, and the quad still waits.
  EXPECT_EQ(std::count(device.created.begin(), device.created.end(), "Tile Atlas"), 0);
  EXPECT_EQ(commands<DrawIndexed>().size(), 0u);
  ASSERT_TRUE(atlas->lock()->insert({0, 0, 0, 0}, std::vector<std::uint8_t>(256 * 256 * 4, 200)));
  frame();
  EXPECT_EQ(std::count(device.created.begin(), device.created.end(), "Tile Atlas"), 1);
  EXPECT_EQ(commands<DrawIndexed>().size(), 1u);
}

TEST_F(RendererTest, GlyphQuadsPointIntoTheCurrentPageAfterARestartMidFrame) {
  const auto paint = [&](std::string_view first, std::string_view second) {
    list.clear();
    list.set_viewport(100, 50);
    list.push_text(first, {0, 0, 20000, 50}, {0, 0, 0, 1}, 250);
    list.push_text(second, {0, 0, 20000, 50}, {0, 0, 0, 1}, 250);
  };
  // 500-pixel glyphs at scale 2: the first frame leaves the page nearly full, and the second
  // frame's second run starts it over after its first run was laid out.
  paint("ABCDEFGHIJKLM", "NOPQ");
  frame();
  const auto generation = renderer.font_atlas()->lock()->generation();
  paint("abcdefghijklm", "nopqrstuvwxyz");
  frame();
  auto atlas = renderer.font_atlas()->lock();
  ASSERT_GT(atlas->generation(), generation);
  std::set<std::pair<float, float>> placed;
  for (char c : std::string_view("abcdefghijklmnopqrstuvwxyz")) {
    const auto key = atlas->lookup(static_cast<char32_t>(c), 500, false, std::nullopt);
    ASSERT_TRUE(key);
    placed.insert({atlas->glyph_info(*key)->uv_x, atlas->glyph_info(*key)->uv_y});
  }
  EXPECT_EQ(atlas->generation(), generation + 1);  // every glyph was still on the page
  std::size_t quads = 0;
  for (const auto& batch : renderer.draw_batches()) {
    if (batch.kind != render::batcher::BatchKind::Text) continue;
    ASSERT_TRUE(batch.uploaded);
    const auto& bytes = fake::FakeDevice::contents(*renderer.geometry().vertex_buffer());
    for (std::size_t v = batch.first_vertex; v + 4 <= batch.first_vertex + batch.vertex_count; v += 4, ++quads) {
      render::batcher::Vertex top_left;
      std::memcpy(&top_left, bytes.data() + v * sizeof top_left, sizeof top_left);
      EXPECT_TRUE(placed.contains({top_left.uv[0], top_left.uv[1]})) << "quad " << quads;
    }
  }
  EXPECT_EQ(quads, 26u);
}

TEST_F(RendererTest, AFramesBatchesDrawFromOneVertexAndOneIndexBufferKeptAcrossFrames) {
  const auto paint = [&](Color changed, int boxes) {
    SetUp();
    list.push_rounded_rect({0, 0, 30, 20}, changed, {});
    list.push_text("ab", {2, 24, 20, 20}, changed, 12);
    list.push_clip_rounded({40, 0, 50, 50}, CornerRadii::all(6));
    for (int i = 0; i < boxes; ++i) list.push_rounded_rect({40.0f + i % 20 * 2.5f, i / 20 * 2.5f, 2, 2}, changed, {});
    list.pop_clip();
  };
  const auto made = [&](std::size_t since) {
    return std::count_if(device.created.begin() + static_cast<std::ptrdiff_t>(since), device.created.end(),
                         [](const std::string& label) { return label == "Vertex Buffer" || label == "Index Buffer"; });
  };
  const std::size_t before = device.created.size();
  // Colours that change every batch, then more boxes than the buffers hold.
  const std::vector<std::pair<Color, int>> frames{{{1, 0, 0, 1}, 2}, {{0, 1, 0, 1}, 2}, {{0, 0, 1, 1}, 2},
                                                  {{1, 1, 0, 1}, 200}, {{1, 0, 1, 1}, 200}};
  for (const auto& [color, boxes] : frames) {
    paint(color, boxes);
    frame();
    const auto draws = commands<DrawIndexed>();
    const auto& indices = fake::FakeDevice::contents(*renderer.geometry().index_buffer());
    std::size_t drawn = 0;
    for (const auto& batch : renderer.draw_batches()) {
      ASSERT_TRUE(batch.uploaded);
      ASSERT_LT(drawn, draws.size());
      EXPECT_EQ(draws[drawn].first_index, batch.first_index);
      EXPECT_EQ(draws[drawn++].index_count, batch.index_count);
      // Rebased onto the batch's own vertices.
      for (std::uint32_t i = batch.first_index; i < batch.first_index + batch.index_count; ++i) {
        std::uint32_t index;
        std::memcpy(&index, indices.data() + std::size_t{i} * sizeof index, sizeof index);
        ASSERT_GE(index, batch.first_vertex);
        ASSERT_LT(index, batch.first_vertex + batch.vertex_count);
      }
    }
    EXPECT_EQ(drawn, draws.size());
    EXPECT_GE(renderer.draw_batches().size(), 3u);
  }
  // One of each, and one more of each when the frame with more boxes outgrew them.
  EXPECT_EQ(made(before), 4);
}

TEST_F(RendererTest, FailedSurfaceLogsAndSkipsTheFrame) {
  testing::LogCapture log("qelt2::gpu::renderer::render");
  FailingSurface failing;
  list.push_rounded_rect({0, 0, 10, 10}, {1, 0, 0, 1}, {});
  const auto submissions = device.submitted.size();
  EXPECT_EQ(renderer.render(device, failing, list, {0, 0, 0, 1}), (FrameCounts{0, 0}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"Failed to get surface texture: Outdated"});
  EXPECT_EQ(device.submitted.size(), submissions);
  EXPECT_EQ(failing.presented, 0);
  EXPECT_EQ(renderer.texture_pool().frame(), 0u);
  EXPECT_EQ(renderer.draw_batches().size(), 1u);  // uploaded before the surface was asked
}

TEST_F(RendererTest, ResizeDropsTheSceneAndTheNextFrameRecreatesIt) {
  frame();
  const auto scene = renderer.scene_texture();
  renderer.resize(device, 200, 100, 100, 50);
  EXPECT_EQ(renderer.scene_texture(), nullptr);
  frame();
  ASSERT_NE(renderer.scene_texture(), nullptr);
  EXPECT_NE(renderer.scene_texture(), scene);
  renderer.resize(device, 0, 0, 1, 1);
  frame();
  EXPECT_EQ(renderer.scene_texture()->desc.size, (Extent{1, 1}));
}

TEST_F(RendererTest, ThroughputModeCopiesTheFrameTimeEachFrame) {
  renderer.set_upload_mode(0, device);
  EXPECT_EQ(std::count(device.created.begin(), device.created.end(), "throughput-belt"), 0);
  renderer.set_upload_mode(1, device);
  renderer.set_upload_mode(1, device);
  EXPECT_EQ(std::count(device.created.begin(), device.created.end(), "throughput-belt"), 1);
  frame();
  const auto copies = commands<CopyBufferToBuffer>();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].destination->desc.label, "throughput-belt");
  EXPECT_EQ(copies[0].size, 4u * 1024 * 1024);
}

TEST_F(RendererTest, StatisticsCountTheAtlasFontsGlyphsAndPoolTextures) {
  list.push_text("Ab", {0, 0, 100, 20}, {1, 1, 1, 1}, 14);
  list.push_effect({LayerEffect::BLUR, 4}, {10, 10, 40, 20});
  list.pop_effect();
  frame();
  const AtlasStats atlas = renderer.atlas_stats();
  EXPECT_GE(atlas.glyph_count, 2u);
  EXPECT_GT(atlas.font_bytes, 0u);
  EXPECT_GT(atlas.row_height, 0u);
  EXPECT_GT(atlas.cursor_x, 1u);
  EXPECT_EQ(atlas.estimated_bytes, atlas.glyph_count * 48 + atlas.pixel_bytes + atlas.font_bytes);
  const TexturePoolStats pool = renderer.texture_pool_stats();
  EXPECT_EQ(pool.entries, renderer.texture_pool().entries().size());
  EXPECT_EQ(pool.in_use, 0u);
  EXPECT_EQ(pool.memory_bytes, pool.entries * (200u * 100u * 4u + 48u));
}

}  // namespace
}  // namespace qelt2::gpu::renderer
