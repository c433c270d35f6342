/*
 * Runs images against a real store inside a widget harness and compares sizes, load states and
 * painted output. Raw pixels are ready on the first request, so those tests need a single frame.
 * Encoded bytes and unloadable sources go through settle(), which polls the store and ticks the
 * tree until the state changes. The expected numbers follow from the fallback size, the natural
 * aspect and the viewport.
 */
#include "qelt2/widgets/visual/image.h"

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/gpu/decode_pool.h"
#include "qelt2/gpu/testing/image_encoders.h"
#include "qelt2/testing/wait_until.h"
#include "qelt2/widgets/containers/center.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/render_png.h"

namespace qelt2::widgets::visual {
namespace {

using containers::Center;
using testing::WidgetHarness;
using SharedStore = std::shared_ptr<Guarded<gpu::ImageStore>>;

// Repeats the four channel bytes once per pixel, row after row, so the buffer holds width * height
// * 4 bytes.
gpu::SharedBytes solid_pixels(std::uint32_t width, std::uint32_t height, std::array<std::uint8_t, 4> rgba) {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  for (std::uint32_t i = 0; i < width * height; ++i) pixels->insert(pixels->end(), rgba.begin(), rgba.end());
  return pixels;
}

gpu::ImageSource rgba(std::string key, std::uint32_t width, std::uint32_t height,
                      std::array<std::uint8_t, 4> colour = {255, 255, 255, 255}) {
  return gpu::ImageSource::Rgba{std::move(key), solid_pixels(width, height, colour), width, height};
}

// A harness whose tree has an image store, as a window's has.
struct ImageHarness {
  explicit ImageHarness(testing::HarnessOptions options = {}, SharedStore shared = nullptr)
      : h(options), store(shared ? std::move(shared) : std::make_shared<Guarded<gpu::ImageStore>>()) {
    // The services are copied, changed and set back before anything is mounted, because an image
    // picks up its store when it is attached.
    auto services = h.tree.services();
    services.image_store = store;
    h.tree.set_services(std::move(services));
  }
  ImageElement& image(std::size_t nth = 0) { return h.element<ImageElement>("Image", nth); }
  // Frames until the first image has left the loading state, polling the store as the renderer does.
  void settle() {
    qelt2::testing::wait_until([&] {
      // The lock lasts for this statement alone, so it is free again when the tick below locks the
      // store.
      store->lock()->poll();
      h.tree.tick_animations(std::chrono::milliseconds(16));
      return image().load_state() != gpu::ImageState::Loading;
    });
    // Lays out and paints with the settled state, so callers can check bounds and dump at once.
    h.frame();
  }

  WidgetHarness h;
  SharedStore store;
};

struct MeasureCase {
  std::string_view sheet;
  // Empty selects a path that cannot be loaded, so the image has no natural size.
  std::optional<std::array<std::uint32_t, 2>> natural;
  widget::tree::layout::Size viewport;
  widget::tree::layout::Size expected;
};

TEST(Image, MeasuresFromItsRequestAndTheNaturalAspect) {
  // With no natural size the box is 200x150, cut to 100x100 by a small viewport. At 50% of 300 the
  // width is 150, and the 400x200 aspect makes the height 75. A width of 500 is first cut to 300,
  // and the height stays at the fallback of 150.
  const MeasureCase cases[] = {
      {"", std::nullopt, {400, 300}, {200, 150}},
      {"", std::nullopt, {100, 100}, {100, 100}},
      {"", std::array<std::uint32_t, 2>{400, 200}, {500, 500}, {400, 200}},
      {"Image { height: 100; }", std::array<std::uint32_t, 2>{400, 200}, {500, 500}, {200, 100}},
      {"Image { width: 50%; }", std::array<std::uint32_t, 2>{400, 200}, {300, 300}, {150, 75}},
      {"Image { width: 120; height: 40; }", std::array<std::uint32_t, 2>{400, 200}, {300, 300}, {120, 40}},
      {"Image { width: 500; }", std::nullopt, {300, 300}, {300, 150}},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(testing::dump_detail::rect({0, 0, c.viewport.width, c.viewport.height}) + " " + std::string(c.sheet));
    ImageHarness f({.sheet = c.sheet, .viewport = c.viewport});
    const gpu::ImageSource source =
        c.natural ? rgba("picture", (*c.natural)[0], (*c.natural)[1]) : gpu::ImageSource(gpu::ImageSource::Path{"/nonexistent.png"});
    // Center lets the image take its own size instead of filling the viewport.
    f.h.mount(Center(Image(source)));
    f.h.frame();
    const Rect b = f.image().bounds();
    EXPECT_EQ(b.width, c.expected.width);
    EXPECT_EQ(b.height, c.expected.height);
  }
}

TEST(Image, PixelsHandedOverAreReadyAtOnceAndNameTheImage) {
  ImageHarness f;
  f.h.mount(Image(rgba("sidebar-logo-dark", 4, 2)));
  f.h.frame();
  // No tick has run: the request made on attaching already found the entry ready.
  EXPECT_EQ(f.image().load_state(), gpu::ImageState::Ready);
  EXPECT_EQ(f.h.dump(), "image 0,0 4x2 texture=1 tint=#ffffffff\n");
  EXPECT_EQ(f.image().accessibility()->name, "sidebar-logo-dark");
  EXPECT_EQ(f.image().accessibility()->role, widget::A11yRole::Image);
}

TEST(Image, EncodedBytesShowThePlaceholderUntilDecoded) {
  ImageHarness f({.viewport = {100, 80}});
  // 24 bytes of value 128 make a 3x2 picture with four channels.
  const auto png = std::make_shared<const gpu::testing::Bytes>(gpu::testing::encode_png(gpu::testing::Bytes(3 * 2 * 4, 128), 3, 2));
  f.h.mount(Center(Image(gpu::ImageSource::Bytes{"encoded", png})));
  f.h.frame();
  // The fallback size of 200x150 is cut to the 100x80 viewport. The symbol stands 8 above centre
  // at y 22, and the caption starts 8 below the middle at y 48.
  EXPECT_EQ(f.h.dump(),
            "rect 0,0 100x80 #f3f4f6ff r=4\n"
            "text \"\U0001F5BC\" 40,22 20x20 #9ca3afff size=16 align=5\n"
            "text \"Loading...\" 0,48 100x16 #9ca3afff size=11 align=5\n");
  f.settle();
  EXPECT_EQ(f.image().load_state(), gpu::ImageState::Ready);
  const Rect b = f.image().bounds();
  // The placeholder's size has given way to the natural one, which shows that decoding leads to a
  // new layout.
  EXPECT_EQ(b.width, 3);
  EXPECT_EQ(b.height, 2);
}

TEST(Image, UnloadableSourcesShowTheErrorMark) {
  for (const gpu::ImageSource& source : {gpu::ImageSource(gpu::ImageSource::Url{"https://example.invalid/a.png"}),
                                        gpu::ImageSource(gpu::ImageSource::Path{"/nonexistent/a.png"})}) {
    ImageHarness f({.viewport = {60, 30}});
    f.h.mount(Image(source));
    f.settle();
    EXPECT_EQ(f.image().load_state(), gpu::ImageState::Failed);
    // The symbol's side is half the height, 15, so it sits at (60 - 15) / 2 = 22.5 and 7.5 with
    // text size 0.8 * 15 = 12.
    EXPECT_EQ(f.h.dump(),
              "rect 0,0 60x30 #fee2e2ff r=4\n"
              "text \"\u26A0\" 22.5,7.5 15x15 #ef4444ff size=12 align=5\n");
    // A failed image asks for no more frames.
    EXPECT_FALSE(f.h.tree.tick_animations(std::chrono::milliseconds(16)));
  }
}

TEST(Image, SmallLoadingBoxesShowTheSymbolAloneInTheStyledColours) {
  // A height of exactly 40 is still too low for the caption, which needs more than 40.
  ImageHarness f({.sheet = "Image { background-color: #000000; color: #ff0000; }", .viewport = {40, 40}});
  f.h.mount(Image(gpu::ImageSource::Url{"u"}));
  f.h.frame();
  // The styled colour is painted at half alpha, hence the 80 at its end, and the styled background
  // replaces the default grey.
  EXPECT_EQ(f.h.dump(),
            "rect 0,0 40x40 #000000ff r=4\n"
            "text \"\U0001F5BC\" 10,2 20x20 #ff000080 size=16 align=5\n");
}

TEST(Image, WithoutAStoreItStaysLoadingAndNeverRequests) {
  // The plain harness is used on purpose: ImageHarness would add a store.
  WidgetHarness h;
  h.mount(Image(rgba("k", 2, 2)));
  h.frame();
  auto& image = h.element<ImageElement>("Image");
  EXPECT_EQ(image.load_state(), gpu::ImageState::Loading);
  EXPECT_EQ(image.image_id(), 0u);
  // Still loading, so the tree goes on asking for frames.
  EXPECT_TRUE(h.tree.tick_animations(std::chrono::milliseconds(16)));
}

TEST(Image, OneKeySharesOneEntryAndKeepsItsPixelsAcrossUpdates) {
  ImageHarness f;
  // Both sources carry the same key with different pixels, and the store keeps one entry for them.
  f.h.mount(containers::Row(Image(rgba("logo", 4, 4)), Image(rgba("logo", 8, 8))));
  f.h.frame();
  EXPECT_EQ(f.image(0).image_id(), f.image(1).image_id());
  EXPECT_EQ(f.store->lock()->entries().size(), 1u);

  // New bytes under the same key are not looked at; a new key asks again.
  f.h.tree.reconcile(f.h.find("Image", 0).value(), Image(rgba("logo", 16, 16)));
  f.h.tree.reconcile(f.h.find("Image", 1).value(), Image(rgba("other", 8, 8)));
  f.h.frame();
  // Still 4 wide, not 16, because the key did not change; the second image takes the 8 of its new
  // key.
  EXPECT_EQ(f.image(0).bounds().width, 4);
  EXPECT_EQ(f.image(1).bounds().width, 8);
  EXPECT_NE(f.image(1).image_id(), f.image(0).image_id());
}

TEST(Image, FitsPlaceTheImageInItsBox) {
  struct Case {
    ImageFit fit;
    std::string_view expected;
  };
  // Scales are 200 / 40 = 5 and 100 / 40 = 2.5. Cover uses 5 and is the one mode here that wraps
  // the image in a clip; None keeps 40x40 and centres it at 80,30.
  const Case cases[] = {
      {ImageFit::Contain, "image 50,0 100x100 texture=1 tint=#ffffffff\n"},
      {ImageFit::Cover, "clip 0,0 200x100\nimage 0,-50 200x200 texture=1 tint=#ffffffff\npop_clip\n"},
      {ImageFit::Fill, "image 0,0 200x100 texture=1 tint=#ffffffff\n"},
      {ImageFit::None, "image 80,30 40x40 texture=1 tint=#ffffffff\n"},
  };
  for (const Case& c : cases) {
    ImageHarness f({.sheet = "Image { width: 200; height: 100; }", .viewport = {200, 100}});
    f.h.mount(Image(rgba("square", 40, 40)).with_fit(c.fit));
    f.h.frame();
    EXPECT_EQ(f.h.dump(), c.expected) << static_cast<int>(c.fit);
  }
}

TEST(Image, TheWidgetsTintWinsOverTheStyledOne) {
  ImageHarness f({.sheet = "Image { color-tint: #ff0000; }", .viewport = {10, 10}});
  f.h.mount(Image(rgba("t", 10, 10)));
  f.h.frame();
  EXPECT_EQ(f.h.dump(), "image 0,0 10x10 texture=1 tint=#ff0000ff\n");
  // The key stays the same, so the texture is kept and the tint alone changes.
  f.h.tree.reconcile(*f.h.tree.root(), Image(rgba("t", 10, 10)).with_tint(Color::from_hex("#0000ff")));
  f.h.frame();
  EXPECT_EQ(f.h.dump(), "image 0,0 10x10 texture=1 tint=#0000ffff\n");
}

}  // namespace
}  // namespace qelt2::widgets::visual
