#include "qelt2/widgets/map/map_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/saturating.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/element_animation.h"

namespace qelt2::widgets::map {
namespace {

namespace dl = render::display_list;

constexpr float kTile = 256;
constexpr float kAutoHeight = 400;
constexpr int kAncestorLevels = 3;
constexpr double kTargetEpsilon = 1e-8;
constexpr std::uint8_t kUnpaintedTicksToSettle = 2;
// How far ahead, and in what steps, a map whose markers look the same looks for their next change.
constexpr auto kLookAhead = std::chrono::seconds(2);
constexpr auto kLookStep = std::chrono::milliseconds(8);
// Markers' animations draw at most this often: each of their frames runs every pass of the
// filtered map below them, and a small disc's grow-in, fade or pulse looks as smooth at this rate.
constexpr auto kMarkerFrameInterval = std::chrono::milliseconds(33);
// Tiles that end this close after the first of them not yet drawn share its frame: each frame of
// new tiles redraws the filters and the backdrop blurs over them.
constexpr auto kArrivalWindow = std::chrono::milliseconds(50);
constexpr float kAttributionHeight = 18;
constexpr float kLabelMeasureSize = 12;
constexpr float kLabelDrawSize = 11;
constexpr float kLabelCharWidth = 0.6f;
const Color kBackground{0.678f, 0.847f, 0.902f, 1};
const Color kPlaceholder{0.9f, 0.9f, 0.9f, 1};
const Color kAttributionStrip{1, 1, 1, 0.7f};
constexpr float kAttributionAlpha = 0.7f;
const Color kAttributionText{0.2f, 0.2f, 0.2f, 1};
const Color kNoTint{1, 1, 1, 1};
// The tile atlas is the renderer's texture 0.
constexpr std::uint32_t kTileTexture = 0;

std::int32_t tile_index(double value) { return saturating_cast<std::int32_t>(std::floor(value)); }

Rect uv_of(const gpu::TileSlot& slot) { return {slot.uv_x, slot.uv_y, slot.uv_w, slot.uv_h}; }

bool far_from(const FlyTo& a, const FlyTo& b) {
  return std::abs(a.lat - b.lat) > kTargetEpsilon || std::abs(a.lon - b.lon) > kTargetEpsilon || a.zoom != b.zoom;
}

std::uint8_t flight_zoom(double zoom) {
  return static_cast<std::uint8_t>(std::clamp(std::round(zoom), 1.0, double{MapViewElement::MAX_FLIGHT_ZOOM}));
}

}  // namespace

std::unique_ptr<widget::Element> MapView::build() const { return std::make_unique<MapViewElement>(*this); }

MapViewElement::MapViewElement(const MapView& widget)
    : TypedElement(widget::DIRTY_PAINT),
      markers_(widget.markers),
      width_(widget.width),
      height_(widget.height),
      centre_{clamp_latitude(widget.center.lat), widget.center.lon},
      zoom_(widget.zoom),
      provider_(widget.provider),
      provider_handle_(widget.provider_handle),
      loader_(std::make_unique<TileLoader>(widget.loader, widget.tile_cache)),
      clock_(widget.loader.clock) {}

void MapViewElement::update_from(const MapView& map) {
  take_provider(map.provider);
  if (markers_ != map.markers) {
    markers_ = map.markers;
    label_widths_.clear();
    marker_pixels_.clear();
  }
  if (width_ != map.width || height_ != map.height) mark_dirty(widget::DIRTY_LAYOUT);
  width_ = map.width;
  height_ = map.height;
  start_flight(map);
  mark_dirty(widget::DIRTY_PAINT);
}

void MapViewElement::take_provider(const TileProvider& provider) {
  // The id names the tiles: a new template under the same id is the same source.
  if (provider.id == provider_.id) return;
  loader_->clear_provider(provider_.id);
  if (atlas_) atlas_->lock()->remove_provider(provider_.id);
  provider_ = provider;
  label_widths_.clear();
}

void MapViewElement::start_flight(const MapView& widget) {
  if (!widget.fly_to) return;
  // The same target again is no new flight, even when the one before it has ended.
  if (last_target_ && !far_from(*last_target_, *widget.fly_to)) return;
  last_target_ = widget.fly_to;
  const auto duration = std::chrono::milliseconds(widget.fly_duration_ms);
  flight_ = Flight{centre_, zoom_, *widget.fly_to,
                   animation::Tween{animation::tween::Timed{0, 1, widget.fly_easing, duration, {}, {}}}};
}

void MapViewElement::attach(widget::tree::WidgetTree& tree) {
  measurer_ = tree.services().text_measurer;
  label_widths_.clear();
  if (!atlas_) atlas_ = tree.services().tile_atlas;
}

void MapViewElement::set_classes(std::vector<std::string> classes) {
  StyledElementBase::set_classes(std::move(classes));
  mark_dirty(widget::DIRTY_PAINT);
}

widget::Element::Size MapViewElement::measure(const Constraints& c) {
  const float width = width_ && !std::isnan(*width_) ? std::fmin(c.max_width, *width_) : c.max_width;
  const float candidate = height_ ? *height_ : (std::isfinite(c.max_height) ? c.max_height : kAutoHeight);
  const float height = std::isnan(candidate) ? c.max_height : std::fmin(c.max_height, candidate);
  return store_size({width, height});
}

void MapViewElement::apply_animation(const zss::ComputedStyle& style, const zss::StyleSheet& sheet) {
  zss::ElementAnimation::update(mutable_fields(), style, sheet);
}

void MapViewElement::mark_dirty(std::uint32_t bits) {
  // A change to draw may bring tiles to load: the map is ticked until its paint has asked for them.
  if (bits & widget::DIRTY_PAINT) {
    tiles_settled_ = false;
    change_unpainted_ = true;
    ticks_unpainted_ = 0;
  }
  StyledElementBase::mark_dirty(bits);
}

MapMarker::Instant MapViewElement::now() const {
  return (clock_ ? *clock_ : async_runtime::runtime_clock()).now();
}

bool MapViewElement::markers_animating(MapMarker::Instant instant) const {
  return std::any_of(markers_.begin(), markers_.end(), [&](const MapMarker& m) { return m.is_animating_at(instant); });
}

bool MapViewElement::looks_changed_at(MapMarker::Instant instant) const {
  if (painted_looks_.size() != markers_.size()) return true;
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    if (markers_[i].look_at(instant) != painted_looks_[i]) return true;
  }
  return false;
}

// The first step ahead at which a marker looks otherwise than it was drawn, or the end of the
// look-ahead, where the search starts again.
MapMarker::Instant MapViewElement::next_look_change(MapMarker::Instant instant) const {
  for (auto t = instant + kLookStep; t < instant + kLookAhead; t += kLookStep) {
    if (looks_changed_at(t)) return t;
  }
  return instant + kLookAhead;
}

// An animating marker asks for a frame only when it looks otherwise than it was drawn, and not
// sooner than the frame interval after the last one; until then a wake is set for the instant it
// will. The frame after the last animated one is drawn too, so a faded marker leaves no trace. A
// change not yet painted is drawn with the markers as they look then.
void MapViewElement::tick_markers() {
  markers_changed_ = false;
  if (change_unpainted_) return;
  const auto instant = now();
  if (!looks_changed_at(instant)) {
    if (!markers_animating(instant)) return;
    wake_at(next_look_change(instant));
  } else if (looks_painted_at_ && instant < *looks_painted_at_ + kMarkerFrameInterval) {
    // The wake that found the change has done its part: left set, it would draw the change now.
    if (next_wake_ && *next_wake_ <= instant) next_wake_.reset();
    wake_at(*looks_painted_at_ + kMarkerFrameInterval);
  } else {
    markers_changed_ = true;
    mark_dirty(widget::DIRTY_PAINT);
    return;
  }
  schedule_wake();
}

bool MapViewElement::tick(std::chrono::nanoseconds elapsed) {
  // The step that ends a flight is drawn too.
  const bool flew = flight_.has_value();
  if (flew) advance_flight(elapsed);
  poll_provider_handle();
  advance_style(elapsed);
  tick_markers();
  const bool arrived = tiles_arrived();
  ticks_unpainted_ = std::min<std::uint8_t>(ticks_unpainted_ + 1, kUnpaintedTicksToSettle);
  if (ticks_unpainted_ == kUnpaintedTicksToSettle) tiles_settled_ = true;
  const bool woken = next_wake_ && now() >= *next_wake_;
  if (woken) {
    next_wake_.reset();
    mark_dirty(widget::DIRTY_PAINT);
  }
  return is_animating() || busy() || flew || arrived || woken;
}

// Ended fetches bring one frame: once none runs, or at the end of the window after the first of
// them, when a wake is set for that.
bool MapViewElement::tiles_arrived() {
  const std::uint64_t finished = loader_->finished();
  if (finished != seen_finished_ && !arrivals_since_) arrivals_since_ = now();
  seen_finished_ = finished;
  if (!arrivals_since_) return false;
  const auto due = *arrivals_since_ + kArrivalWindow;
  if (loader_->fetching() > 0 && now() < due) {
    wake_at(due);
    schedule_wake();
    return false;
  }
  arrivals_since_.reset();
  mark_dirty(widget::DIRTY_PAINT);
  return true;
}

bool MapViewElement::is_animating() const {
  const zss::StyleFields& f = fields();
  return flight_ || !f.transitions.active.empty() || (f.animation && f.animation->is_running());
}

// Running fetches bring their own frames: each one's end wakes the loop, and its tick finds it.
// A change not yet painted asks for none: the frame it came with paints it, unless the map is
// left out of painting, when a frame would show nothing new.
bool MapViewElement::busy() const {
  return provider_handle_ || (!tiles_settled_ && !change_unpainted_ && loader_->fetching() == 0) || markers_changed_;
}

// A pending wake, a running fetch or a change waiting for its paint keeps the map among the
// ticked nodes without asking for frames: the wake or the fetch's end brings the frame whose
// tick finds it, and a map shown again after a while hidden finds the tiles its paint asked for.
bool MapViewElement::wants_frames() const {
  return busy() || change_unpainted_ || loader_->fetching() > 0 || next_wake_.has_value();
}

void MapViewElement::wake_at(MapMarker::Instant instant) {
  next_wake_ = next_wake_ ? std::min(*next_wake_, instant) : instant;
}

void MapViewElement::schedule_wake() {
  if (!next_wake_ || next_wake_ == scheduled_wake_) return;
  scheduled_wake_ = next_wake_;
  const auto delay = std::max(*next_wake_ - now(), async_runtime::Clock::Duration::zero());
  (clock_ ? *clock_ : async_runtime::runtime_clock()).call_after(delay, [] {
    async_runtime::run_on_ui_thread([] {});
  });
}

void MapViewElement::poll_provider_handle() {
  if (!provider_handle_) return;
  const TileProvider provider = *provider_handle_->lock();
  if (provider.id == provider_.id) return;
  take_provider(provider);
  mark_dirty(widget::DIRTY_PAINT);
}

void MapViewElement::advance_style(std::chrono::nanoseconds elapsed) {
  const float dt = std::chrono::duration<float>(elapsed).count();
  zss::StyleFields& f = mutable_fields();
  if (f.animation) f.animation->advance(dt);
  f.transitions.tick(dt);
}

std::optional<std::vector<effects::Effect>> MapViewElement::effective_filters() const {
  return zss::ElementAnimation::current_filter(fields(), state_style(fields(), {}));
}

void MapViewElement::advance_flight(std::chrono::nanoseconds elapsed) {
  Flight& f = *flight_;
  const bool running = f.tween.advance(elapsed);
  mark_dirty(widget::DIRTY_PAINT);
  if (!running) {
    centre_ = {clamp_latitude(f.target.lat), f.target.lon};
    zoom_ = flight_zoom(f.target.zoom);
    flight_.reset();
    return;
  }
  const double t = f.tween.value();
  centre_ = {clamp_latitude(f.start.lat + (f.target.lat - f.start.lat) * t),
             f.start.lon + (f.target.lon - f.start.lon) * t};
  zoom_ = flight_zoom(f.start_zoom + (static_cast<double>(f.target.zoom) - f.start_zoom) * t);
}

void MapViewElement::paint(dl::DisplayList& list, const Rect&) {
  ticks_unpainted_ = 0;
  tiles_settled_ = true;
  change_unpainted_ = false;
  next_wake_.reset();
  arrivals_since_.reset();
  const Rect b = bounds();
  list.push_clip(b);
  const auto filters = effective_filters();
  const bool filtered = filters && !filters->empty();
  if (filtered) list.push_effect(effects::Effect::region_of(*filters), b);
  list.push_rounded_rect(b, kBackground, dl::CornerRadii::all(0));
  if (atlas_) {
    auto atlas = atlas_->lock();
    paint_tiles(list, *atlas);
  }
  list.push_barrier();
  paint_markers(list);
  schedule_wake();
  if (filtered) list.pop_effect();
  paint_attribution(list);
  list.pop_clip();
}

void MapViewElement::paint_tiles(dl::DisplayList& list, gpu::TileAtlas& atlas) {
  loader_->begin_view();
  const Rect b = bounds();
  const double n = world_tiles(zoom_);
  const double cx = (centre_.lon + 180) / 360 * n;
  const double cy = lat_to_tile_y(zoom_, centre_.lat);
  const std::int64_t tile_x = tile_index(cx);
  const std::int64_t tile_y = tile_index(cy);
  const auto fx = static_cast<float>((cx - std::floor(cx)) * kTile);
  const auto fy = static_cast<float>((cy - std::floor(cy)) * kTile);
  const auto first_col = -static_cast<std::int64_t>(std::ceil((b.width / 2 + fx) / kTile) + 1);
  const auto last_col = static_cast<std::int64_t>(std::ceil((b.width / 2 - fx) / kTile) + 1);
  const auto first_row = -static_cast<std::int64_t>(std::ceil((b.height / 2 + fy) / kTile) + 1);
  const auto last_row = static_cast<std::int64_t>(std::ceil((b.height / 2 - fy) / kTile) + 1);
  const auto tiles = static_cast<std::int64_t>(n);
  for (std::int64_t dy = first_row; dy <= last_row; ++dy) {
    const std::int64_t ty = tile_y + dy;
    if (ty < 0 || ty > tiles - 1) continue;
    const float top = b.y + b.height / 2 - fy + static_cast<float>(dy) * kTile;
    for (std::int64_t dx = first_col; dx <= last_col; ++dx) {
      const std::int64_t tx = ((tile_x + dx) % tiles + tiles) % tiles;
      const float left = b.x + b.width / 2 - fx + static_cast<float>(dx) * kTile;
      const gpu::TileKey key{static_cast<std::int32_t>(tx), static_cast<std::int32_t>(ty), zoom_, provider_.id};
      paint_tile(list, atlas, key, {left, top, kTile, kTile});
    }
  }
}

void MapViewElement::paint_tile(dl::DisplayList& list, gpu::TileAtlas& atlas, const gpu::TileKey& key,
                                const Rect& place) {
  if (const auto slot = atlas.get(key)) return list.push_image(place, uv_of(*slot), kNoTint, kTileTexture);
  const auto url = provider_.tile_url(static_cast<std::uint32_t>(key.x), static_cast<std::uint32_t>(key.y), key.z);
  const TileState state = loader_->request(key, url);
  if (std::holds_alternative<TileLoading>(state)) tiles_settled_ = false;
  if (const auto* failed = std::get_if<TileFailed>(&state))
    wake_at(failed->retry_at);
  if (const auto* ready = std::get_if<TileReady>(&state)) {
    if (const auto slot = atlas.insert(key, ready->rgba)) return list.push_image(place, uv_of(*slot), kNoTint, kTileTexture);
  }
  for (int k = 1; k <= kAncestorLevels && key.z >= k; ++k) {
    const gpu::TileKey parent{key.x >> k, key.y >> k, static_cast<std::uint8_t>(key.z - k), key.provider_id};
    const auto slot = atlas.get(parent);
    if (!slot) continue;
    const float s = std::ldexp(1.0f, -k);
    const std::int32_t m = (1 << k) - 1;
    const Rect uv{slot->uv_x + static_cast<float>(key.x & m) * s * slot->uv_w,
                  slot->uv_y + static_cast<float>(key.y & m) * s * slot->uv_h, slot->uv_w * s, slot->uv_h * s};
    return list.push_image(place, uv, kNoTint, kTileTexture);
  }
  list.push_rounded_rect(place, kPlaceholder, dl::CornerRadii::all(0));
}

float MapViewElement::label_width(const std::string& label) const {
  if (measurer_) return measurer_->measure(label, std::numeric_limits<size_t>::max(), kLabelMeasureSize);
  return static_cast<float>(label.size()) * kLabelMeasureSize * kLabelCharWidth;
}

void MapViewElement::paint_markers(dl::DisplayList& list) {
  if (label_widths_.size() != markers_.size()) {
    label_widths_.clear();
    for (const auto& marker : markers_) label_widths_.push_back(marker.label ? label_width(*marker.label) : 0);
  }
  if (marker_pixels_.size() != markers_.size() || marker_pixels_zoom_ != zoom_) {
    marker_pixels_.clear();
    for (const auto& marker : markers_) marker_pixels_.push_back(world_pixel(zoom_, {marker.lat, marker.lon}));
    marker_pixels_zoom_ = zoom_;
  }
  const auto instant = now();
  for (const MapMarker& marker : markers_) {
    if (marker.added_at && *marker.added_at > instant) wake_at(*marker.added_at);
    if (marker.removed_at && *marker.removed_at > instant) wake_at(*marker.removed_at);
  }
  painted_looks_.clear();
  for (const MapMarker& marker : markers_) painted_looks_.push_back(marker.look_at(instant));
  looks_painted_at_ = instant;
  markers_changed_ = false;
  const WorldPoint centre_pixel = world_pixel(zoom_, centre_);
  const double world_width = world_tiles(zoom_) * TILE_PIXELS;
  for (size_t i = 0; i < markers_.size(); ++i)
    paint_marker(list, markers_[i], painted_looks_[i], label_widths_[i], marker_pixels_[i], centre_pixel, world_width);
}

void MapViewElement::paint_marker(dl::DisplayList& list, const MapMarker& marker, const MarkerLook& look,
                                  float label_width, WorldPoint p, WorldPoint centre_pixel, double world_width) {
  if (!look.shown()) return;
  const float a = look.opacity();
  const float s = look.diameter();
  const Rect b = bounds();
  // The copy of the world nearest the centre, so markers follow a view panned past ±180.
  double dx = p.x - centre_pixel.x;
  dx -= std::round(dx / world_width) * world_width;
  const auto px = static_cast<float>(dx + b.width / 2.0 + b.x);
  const auto py = static_cast<float>(p.y - centre_pixel.y + b.height / 2.0 + b.y);
  if (!(px >= b.x - s && px <= b.x + b.width + s && py >= b.y - s && py <= b.y + b.height + s)) return;
  const Color disc{marker.color.r, marker.color.g, marker.color.b, marker.color.a * a};
  list.push_rounded_rect({px - s / 2, py - s / 2, s, s}, disc, dl::CornerRadii::all(s / 2));
  list.push_rounded_rect({px - 0.2f * s, py - 0.2f * s, 0.4f * s, 0.4f * s}, {1, 1, 1, a},
                         dl::CornerRadii::all(0.2f * s));
  if (!marker.label) return;
  const Rect box{px - (label_width + 8) / 2, py - s / 2 - 22, label_width + 8, 18};
  list.push_rounded_rect(box, {0.15f, 0.15f, 0.15f, 0.85f * a}, dl::CornerRadii::all(4));
  list.push_text_centered(*marker.label, {box.x + 4, box.y + 1, label_width, 16}, {1, 1, 1, a}, kLabelDrawSize);
}

void MapViewElement::read_style(const zss::ComputedStyle& style) {
  attribution_fill_.reset();
  attribution_ink_.reset();
  if (const auto fill = style.color_named("--attribution-background")) attribution_fill_ = srgb_to_linear(*fill);
  if (const auto ink = style.color_named("--attribution-color")) attribution_ink_ = srgb_to_linear(*ink);
}

Color MapViewElement::attribution_fill() const {
  if (!attribution_fill_) return kAttributionStrip;
  return {attribution_fill_->r, attribution_fill_->g, attribution_fill_->b, attribution_fill_->a * kAttributionAlpha};
}

Color MapViewElement::attribution_ink() const { return attribution_ink_.value_or(kAttributionText); }

// Drawn after the filter so that a theme's tint of the tiles leaves the strip in the theme's colours.
void MapViewElement::paint_attribution(dl::DisplayList& list) const {
  const Rect b = bounds();
  paint_box(list, {b.x, b.y + b.height - kAttributionHeight, b.width, kAttributionHeight},
            {.fill = attribution_fill(), .radii = dl::CornerRadii::all(0)});
  list.push_text(provider_.attribution, {b.x + 4, b.y + b.height - 16, b.width - 8, 14}, attribution_ink(), 10);
}

}  // namespace qelt2::widgets::map
