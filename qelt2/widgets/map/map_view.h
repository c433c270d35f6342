#pragma once

// A tiled Web-Mercator map around a centre at a whole zoom level, with markers, an
// attribution strip, panning and zooming by mouse, wheel and touch, and animated flights.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "qelt2/animation/easing.h"
#include "qelt2/animation/tween.h"
#include "qelt2/core/guarded.h"
#include "qelt2/effects/effect.h"
#include "qelt2/gpu/tile_atlas.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/map/map_marker.h"
#include "qelt2/widgets/map/mercator.h"
#include "qelt2/widgets/map/tile_loader.h"
#include "qelt2/widgets/map/tile_provider.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::map {

struct FlyTo {
  double lat = 0;
  double lon = 0;
  std::uint8_t zoom = 0;
  bool operator==(const FlyTo&) const = default;
};

class MapView : public widget::Widget {
 public:
  std::unique_ptr<widget::Element> build() const override;

  // Consulted by updates only: a new target starts a flight there.
  std::optional<FlyTo> fly_to;
  std::vector<MapMarker> markers;
  std::optional<float> width;
  std::optional<float> height;
  TileProvider provider;
  // Read at build only, as is `zoom`: later the view is the map's own.
  LatLon center;
  // Lets the owner switch the provider of a live map.
  std::shared_ptr<Guarded<TileProvider>> provider_handle;
  std::shared_ptr<TileCache> tile_cache;
  animation::Easing fly_easing = {animation::Easing::Kind::EaseInOutCubic};
  std::uint32_t fly_duration_ms = 1000;
  std::uint8_t zoom = 2;
  // Read at build: the user agent the application sends, the clock of markers and retries.
  TileLoaderSettings loader{};
};

class MapViewElement : public TypedElement<MapView> {
 public:
  static constexpr std::string_view TYPE_NAME = "MapView";
  static constexpr std::uint8_t MAX_FLIGHT_ZOOM = 19;

  explicit MapViewElement(const MapView& widget);

  void update_from(const MapView& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override;
  bool wants_frames() const override;
  void mark_dirty(std::uint32_t bits) override;
  void set_classes(std::vector<std::string> classes) override;
  void apply_animation(const zss::ComputedStyle& style, const zss::StyleSheet& sheet) override;
  std::string_view type_name() const override { return TYPE_NAME; }
  // The strip along the bottom edge, outside the map's filter: "--attribution-background" (at
  // the strip's alpha) and "--attribution-color" from the style, else white and dark grey.
  Color attribution_fill() const;
  Color attribution_ink() const;

  // The filters the map is drawn through: a running keyframe animation's, a running filter
  // transition's, the base style's, its own.
  std::optional<std::vector<effects::Effect>> effective_filters() const;
  LatLon centre() const { return centre_; }
  std::uint8_t zoom() const { return zoom_; }
  bool flying() const { return flight_.has_value(); }
  const TileLoader& loader() const { return *loader_; }

 private:
  struct Flight {
    LatLon start;
    std::uint8_t start_zoom = 0;
    FlyTo target;
    animation::Tween tween;
  };

  void take_provider(const TileProvider& provider);
  void start_flight(const MapView& widget);
  void advance_flight(std::chrono::nanoseconds elapsed);
  void advance_style(std::chrono::nanoseconds elapsed);
  void poll_provider_handle();
  MapMarker::Instant now() const;
  bool markers_animating(MapMarker::Instant instant) const;
  // A marker looks otherwise at the instant than the last paint drew it.
  bool looks_changed_at(MapMarker::Instant instant) const;
  MapMarker::Instant next_look_change(MapMarker::Instant instant) const;
  void tick_markers();
  bool tiles_arrived();
  // Frames are wanted for something other than a wake that is not due yet.
  bool busy() const;
  // Folds the instant in as a time the map has to be drawn again.
  void wake_at(MapMarker::Instant instant);
  // Wakes the idle window at the earliest such time of the last paint: a failed tile may be
  // asked for again, or a steady marker starts to appear or to go.
  void schedule_wake();

  void paint_tiles(render::display_list::DisplayList& list, gpu::TileAtlas& atlas);
  void paint_tile(render::display_list::DisplayList& list, gpu::TileAtlas& atlas, const gpu::TileKey& key,
                  const Rect& place);
  void paint_markers(render::display_list::DisplayList& list);
  void paint_marker(render::display_list::DisplayList& list, const MapMarker& marker, const MarkerLook& look,
                    float label_width, WorldPoint position, WorldPoint centre_pixel, double world_width);
  void read_style(const zss::ComputedStyle& style) override;
  void paint_attribution(render::display_list::DisplayList& list) const;
  float label_width(const std::string& label) const;

  // Gestures.
  bool inside(Point p) const;
  Point local(Point p) const;
  void start_drag(Point at);
  void zoom_step(bool in, Point at);
  bool on_wheel(const widget::InputEvent::MouseWheel& wheel, widget::EventCtx& ctx);
  bool on_touch_start(const widget::InputEvent::TouchStart& touch);
  bool on_touch_move(const widget::InputEvent::TouchMove& touch, widget::EventCtx& ctx);
  bool on_touch_end(const widget::InputEvent::TouchEnd& touch);
  bool on_pinch_move(widget::EventCtx& ctx);

  std::vector<MapMarker> markers_;
  std::optional<Color> attribution_fill_;
  std::optional<Color> attribution_ink_;
  // Label widths by marker, measured once per marker list.
  std::vector<float> label_widths_;
  // World pixels by marker at `marker_pixels_zoom_`: a pan moves only the centre.
  std::vector<WorldPoint> marker_pixels_;
  std::uint8_t marker_pixels_zoom_ = 0;
  std::optional<float> width_;
  std::optional<float> height_;
  LatLon centre_;
  std::uint8_t zoom_;
  TileProvider provider_;
  std::shared_ptr<Guarded<TileProvider>> provider_handle_;
  std::unique_ptr<TileLoader> loader_;
  std::shared_ptr<async_runtime::Clock> clock_;
  // The last paint found every tile of the view in the atlas or failed, and nothing has
  // changed since: until then the map is ticked, so that finished fetches get drawn.
  bool tiles_settled_ = false;
  // A change waits for its paint.
  bool change_unpainted_ = true;
  // Ticks since the last paint or change: a map left out of painting (hidden, scrolled away)
  // stops waiting for its tiles at the second.
  std::uint8_t ticks_unpainted_ = 0;
  // The earliest time the last paint has to be redone, and the one a wake is set for.
  std::optional<MapMarker::Instant> next_wake_;
  std::optional<MapMarker::Instant> scheduled_wake_;
  // By marker, how the last paint drew it, and when; and whether the last tick found one looking
  // otherwise.
  std::vector<MarkerLook> painted_looks_;
  std::optional<MapMarker::Instant> looks_painted_at_;
  bool markers_changed_ = false;
  // The loader's ended fetches as the last tick saw them, and when the first not yet drawn was seen.
  std::uint64_t seen_finished_ = 0;
  std::optional<MapMarker::Instant> arrivals_since_;
  std::shared_ptr<Guarded<gpu::TileAtlas>> atlas_;
  std::shared_ptr<text::TextMeasurer> measurer_;
  std::optional<Flight> flight_;
  std::optional<FlyTo> last_target_;

  bool dragging_ = false;
  Point drag_start_{};
  LatLon drag_start_centre_{};
  std::map<std::uint64_t, Point> touches_;
  bool pinching_ = false;
  float pinch_start_distance_ = 0;
  Point last_pinch_mid_{};
  float wheel_accumulator_ = 0;
};

}  // namespace qelt2::widgets::map
