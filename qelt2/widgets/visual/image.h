/*
 * Declares the image widget, its fit modes and the element that follows one source from request to
 * result. The element starts in the Loading state with no store and no natural size. attach()
 * brings the store, and from then on the state, image id and natural size mirror what the store
 * reports for the source. Measuring and painting read these copies and do not lock the store.
 */
#pragma once

// A bitmap from the tree's image store, drawn into its box by a fit mode and tinted; a
// placeholder while the store decodes it and an error mark when it cannot be loaded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/core/guarded.h"
#include "qelt2/gpu/image_store.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/size_request.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::visual {

enum class ImageFit : std::uint8_t { Contain = 0, Cover = 1, Fill = 2, None = 3 };

class Image : public widget::Widget, public BuilderFields<Image> {
 public:
  explicit Image(gpu::ImageSource source) : source(std::move(source)) {}
  Image&& with_tint(Color color) && { return set(tint, std::optional(color)); }
  Image&& with_fit(ImageFit mode) && { return set(fit, mode); }
  std::unique_ptr<widget::Element> build() const override;

  gpu::ImageSource source;
  std::optional<Color> tint;
  ImageFit fit = ImageFit::Contain;
};

class ImageElement : public TypedElement<Image> {
 public:
  static constexpr std::string_view TYPE_NAME = "Image";

  explicit ImageElement(const Image& widget);

  void update_from(const Image& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  // Stays true when there is no store, since the state then never leaves Loading.
  bool wants_frames() const override { return state_ == gpu::ImageState::Loading; }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  gpu::ImageState load_state() const { return state_; }
  std::uint32_t image_id() const { return image_id_; }

 private:
  // Pixel counts kept as floats, so that aspect ratios are not cut to whole numbers.
  struct NaturalSize {
    float width = 0;
    float height = 0;
  };

  void read_style(const zss::ComputedStyle& style) override;
  // Asks the store for the current source.
  void request_image();
  void take_entry(const gpu::ImageEntry& entry);
  // Expects a width already limited to the constraints.
  float height_for(float width, float max_height) const;
  Rect destination() const;
  void paint_loading(render::display_list::DisplayList& list) const;
  void paint_failed(render::display_list::DisplayList& list) const;
  void paint_ready(render::display_list::DisplayList& list) const;

  gpu::ImageSource source_;
  std::optional<Color> tint_;
  ImageFit fit_;
  // Parsed from the style by read_style() and resolved against the constraints at each measure.
  SizeSpec width_{};
  SizeSpec height_{};
  // Shared with the tree's services; null until attach().
  std::shared_ptr<Guarded<gpu::ImageStore>> store_;
  // Set once the store has been asked for the current source; tick() does not look for an entry
  // before that.
  bool requested_ = false;
  std::uint32_t image_id_ = 0;
  gpu::ImageState state_ = gpu::ImageState::Loading;
  // Empty until the current source is Ready, and emptied again when the source changes.
  std::optional<NaturalSize> natural_;
};

}  // namespace qelt2::widgets::visual
