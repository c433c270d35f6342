#pragma once

#include <memory>

#include "qelt2/core/guarded.h"
#include "qelt2/widget/clipboard.h"

namespace qelt2::text {
class TextMeasurer;
}
namespace qelt2::gpu {
class ImageStore;
class TileAtlas;
}

namespace qelt2::widget::tree {

// Shared services that elements take in Element::attach; the window hands them over when it
// is created.
struct TreeServices {
  std::shared_ptr<text::TextMeasurer> text_measurer{};
  std::shared_ptr<Clipboard> clipboard{};
  std::shared_ptr<Guarded<gpu::ImageStore>> image_store{};
  std::shared_ptr<Guarded<gpu::TileAtlas>> tile_atlas{};
};

}  // namespace qelt2::widget::tree
