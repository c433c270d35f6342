/*
 * Requests an image from the shared store, sizes the element from style and the image's natural
 * size, and paints according to the load state. Attaching to a tree supplies the store and sends
 * the first request; a changed source sends another. While the state is Loading, tick() looks the
 * entry up again and marks layout and paint dirty once it has settled. The natural size is known
 * only after the entry is Ready, so a box may change size at that point.
 */
#include "qelt2/widgets/visual/image.h"

#include <algorithm>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::visual {
namespace {

namespace dl = render::display_list;

constexpr float kAutoWidth = 200;
constexpr float kAutoHeight = 150;
constexpr float kPlaceholderRadius = 4;
constexpr float kSymbolMax = 20;
// Text size as a share of the symbol's box: a side of 20 gives size 16.
constexpr float kSymbolScale = 0.8f;
constexpr float kSymbolRise = 8;
// Boxes this high or lower show the symbol alone.
constexpr float kCaptionMinHeight = 40;
constexpr float kCaptionGap = 8;
constexpr float kCaptionHeight = 16;
constexpr float kCaptionSize = 11;
constexpr std::string_view kPictureSymbol = "\U0001F5BC";
constexpr std::string_view kWarningSymbol = "\u26A0";
constexpr std::string_view kLoadingCaption = "Loading...";

// Comparing the kind first keeps a path and a URL with the same key text apart.
bool same_source(const gpu::ImageSource& a, const gpu::ImageSource& b) {
  return a.value.index() == b.value.index() && a.key() == b.key();
}

// The placeholder symbol's side: it shrinks with boxes smaller than 40 by 40.
float symbol_side(const Rect& b) { return std::min({b.height / 2, b.width / 2, kSymbolMax}); }

// A size larger than the box gives an origin outside it, which covering images rely on.
Rect centred(const Rect& b, float width, float height) {
  return {b.x + (b.width - width) / 2, b.y + (b.height - height) / 2, width, height};
}

}  // namespace

std::unique_ptr<widget::Element> Image::build() const { return std::make_unique<ImageElement>(*this); }

ImageElement::ImageElement(const Image& widget) : source_(widget.source), tint_(widget.tint), fit_(widget.fit) {}

void ImageElement::update_from(const Image& image) {
  // The same key is the same image: new bytes under an old key are not looked at.
  if (!same_source(source_, image.source)) {
    source_ = image.source;
    requested_ = false;
    state_ = gpu::ImageState::Loading;
    // Dropped so that the old image's aspect does not size the new one while it loads.
    natural_.reset();
    // Comes after the resets, since a source that is ready at once sets the state and natural size
    // here.
    request_image();
    mark_dirty(widget::DIRTY_LAYOUT);
  }
  tint_ = image.tint;
  fit_ = image.fit;
  mark_dirty(widget::DIRTY_PAINT);
}

void ImageElement::attach(widget::tree::WidgetTree& tree) {
  store_ = tree.services().image_store;
  request_image();
}

void ImageElement::request_image() {
  // Without a store the element stays in the Loading state and shows the placeholder.
  if (!store_) return;
  // Held to the end of the function, so the entry found below is read under the lock.
  auto store = store_->lock();
  const auto [id, state] = store->request(source_);
  requested_ = true;
  image_id_ = id;
  state_ = state;
  if (state != gpu::ImageState::Ready) return;
  // An image that is ready on request gets its natural size now; tick() does nothing for a state
  // other than Loading.
  if (const gpu::ImageEntry* entry = store->find_entry(source_.key())) take_entry(*entry);
}

void ImageElement::take_entry(const gpu::ImageEntry& entry) {
  state_ = entry.state;
  // A failed entry leaves the natural size empty, so the box keeps its fallback size.
  if (entry.state == gpu::ImageState::Ready) {
    natural_ = NaturalSize{static_cast<float>(entry.width), static_cast<float>(entry.height)};
  }
}

void ImageElement::read_style(const zss::ComputedStyle&) {
  if (fields().width) width_ = SizeSpec::from_style(*fields().width);
  if (fields().height) height_ = SizeSpec::from_style(*fields().height);
}

// Takes the styled height, else the height that keeps the natural aspect, else 150, each limited
// to max_height. A 400x200 image at width 150 gets 200 / 400 * 150 = 75.
float ImageElement::height_for(float width, float max_height) const {
  if (const auto height = resolve_size(height_, max_height)) return at_most(*height, max_height);
  if (natural_) return at_most(natural_->height / natural_->width * width, max_height);
  return at_most(kAutoHeight, max_height);
}

widget::Element::Size ImageElement::measure(const Constraints& c) {
  // A styled width decides first, and the height follows from the width after limiting: 500 in a
  // space of 300 counts as 300.
  if (const auto width = resolve_size(width_, c.max_width)) {
    const float w = at_most(*width, c.max_width);
    return store_size({w, height_for(w, c.max_height)});
  }
  const auto height = resolve_size(height_, c.max_height);
  // With a styled height alone, the width follows the aspect: height 100 for a 400x200 image gives
  // 200. Before the natural size is known this is skipped, and the width falls back to 200 below.
  if (height && natural_) {
    const float h = at_most(*height, c.max_height);
    return store_size({at_most(natural_->width / natural_->height * h, c.max_width), h});
  }
  const float w = at_most(natural_ ? natural_->width : kAutoWidth, c.max_width);
  return store_size({w, height_for(w, c.max_height)});
}

bool ImageElement::tick(std::chrono::nanoseconds) {
  if (state_ != gpu::ImageState::Loading) return false;
  if (store_ && requested_) {
    auto store = store_->lock();
    const gpu::ImageEntry* entry = store->find_entry(source_.key());
    if (entry && entry->state != gpu::ImageState::Loading) {
      take_entry(*entry);
      // Layout is needed as well as paint, because the natural size may replace the fallback size.
      mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
    }
  }
  // Frames keep coming until the image has loaded or failed.
  return true;
}

void ImageElement::paint(dl::DisplayList& list, const Rect&) {
  switch (state_) {
    case gpu::ImageState::Loading:
      paint_loading(list);
      break;
    case gpu::ImageState::Failed:
      paint_failed(list);
      break;
    case gpu::ImageState::Ready:
      if (requested_) paint_ready(list);
      break;
  }
}

// In a 100x80 box the symbol's side is 20. Centring puts it at 40,30, the rise lifts it to 40,22,
// and the caption starts at 40 + 8 = 48.
void ImageElement::paint_loading(dl::DisplayList& list) const {
  const Rect b = bounds();
  const float s = symbol_side(b);
  paint_box(list, b, {.fill = color_or(fields().background, "#F3F4F6"), .radii = dl::CornerRadii::all(kPlaceholderRadius)});
  const Color ink = fields().color ? widgets::with_alpha(*fields().color, 0.5f) : Color::from_hex("#9CA3AF");
  const Rect symbol = centred(b, s, s);
  list.push_text_centered(kPictureSymbol, {symbol.x, symbol.y - kSymbolRise, s, s}, ink, kSymbolScale * s);
  if (b.height > kCaptionMinHeight) {
    list.push_text_centered(kLoadingCaption, {b.x, b.y + b.height / 2 + kCaptionGap, b.width, kCaptionHeight}, ink,
                            kCaptionSize);
  }
}

void ImageElement::paint_failed(dl::DisplayList& list) const {
  const Rect b = bounds();
  const float s = symbol_side(b);
  paint_box(list, b, {.fill = Color::from_hex("#FEE2E2"), .radii = dl::CornerRadii::all(kPlaceholderRadius)});
  // No caption here, so the mark stays at the true centre.
  list.push_text_centered(kWarningSymbol, centred(b, s, s), Color::from_hex("#EF4444"), kSymbolScale * s);
}

// Scales the natural size by the smaller ratio to contain and by the larger to cover. For a 40x40
// image in a 200x100 box the ratios are 5 and 2.5: Contain gives 100x100 at 50,0 and Cover gives
// 200x200 at 0,-50.
Rect ImageElement::destination() const {
  const Rect b = bounds();
  // Keeps a zero natural side out of the divisions below.
  if (!natural_ || !(natural_->width > 0) || !(natural_->height > 0)) return b;
  const float kx = b.width / natural_->width;
  const float ky = b.height / natural_->height;
  switch (fit_) {
    case ImageFit::Contain:
      return centred(b, natural_->width * std::min(kx, ky), natural_->height * std::min(kx, ky));
    case ImageFit::Cover:
      return centred(b, natural_->width * std::max(kx, ky), natural_->height * std::max(kx, ky));
    case ImageFit::Fill:
      return b;
    case ImageFit::None:
      return centred(b, natural_->width, natural_->height);
  }
  return b;
}

void ImageElement::paint_ready(dl::DisplayList& list) const {
  // The widget's own tint wins over the styled one; with neither, white is used.
  const Color tint = tint_ ? *tint_ : fields().color_tint.value_or(Color{1, 1, 1, 1});
  // A covering image overflows its box on one axis: only the box shows.
  const bool clipped = fit_ == ImageFit::Cover;
  if (clipped) list.push_clip(bounds());
  list.push_image(destination(), {0, 0, 1, 1}, tint, image_id_);
  // Balances the push above, so that the clip does not reach what is painted next.
  if (clipped) list.pop_clip();
}

std::optional<widget::A11yInfo> ImageElement::accessibility() const {
  widget::A11yInfo info;
  info.name = source_.key();
  info.role = widget::A11yRole::Image;
  return info;
}

}  // namespace qelt2::widgets::visual
