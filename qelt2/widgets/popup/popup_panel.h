#pragma once

// An anchored pop-up card with arbitrary content, shown while the application's `open` signal
// holds true: placed under (or over) the anchor rectangle, kept inside the window and flipped
// above the anchor when it does not fit below. While open it holds the whole window as a modal
// region; a press outside the card or Escape closes it.

#include <cstdint>
#include <string_view>

#include "qelt2/core/geometry.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::popup {

enum class PanelPlacement : std::uint8_t { Over = 0, BelowStart = 1, BelowEnd = 2 };

class PopupPanel : public containers::WithChildren<PopupPanel>, public widget::WithClasses<PopupPanel> {
 public:
  PopupPanel(signal::Signal<bool> open, signal::Signal<Rect> anchor) : open(std::move(open)), anchor(std::move(anchor)) {}

  PopupPanel&& with_on_close(Callback<> callback) && { return set(on_close, std::move(callback)); }
  PopupPanel&& with_min_width(float pixels) && { return set(min_width, pixels); }
  PopupPanel&& with_max_height(float pixels) && { return set(max_height, pixels); }
  PopupPanel&& with_placement(PanelPlacement where) && { return set(placement, where); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  signal::Signal<bool> open;
  signal::Signal<Rect> anchor;
  Callback<> on_close;
  float min_width = 240;
  float max_height = 500;
  PanelPlacement placement = PanelPlacement::BelowEnd;
};

// Where the card goes for an anchor, a content size and a viewport (a side of 0: unknown).
Rect panel_rect(const Rect& anchor, Size content, Size viewport, float min_width, float max_height,
                PanelPlacement placement);

class PopupPanelElement : public TypedElement<PopupPanel> {
 public:
  static constexpr std::string_view TYPE_NAME = "PopupPanel";

  explicit PopupPanelElement(const PopupPanel& widget) : open_(widget.open), anchor_(widget.anchor) { take(widget); }
  ~PopupPanelElement() override;

  void update_from(const PopupPanel& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void set_viewport_size(float width, float height) override { viewport_ = {width, height}; }
  void set_content_size(float width, float height) override { content_ = {width, height}; }
  widget::tree::layout::LayoutHint layout_hint() const override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  std::optional<widget::tree::OverlayPlacement> overlay_placement() const override;
  bool polled_by_layout() const override { return true; }
  bool hit_test(float x, float y) const override;
  bool skips_events() const override { return !is_open(); }
  bool wants_viewport_size() const override { return true; }
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  Rect panel() const;

 private:
  void take(const PopupPanel& widget);
  bool is_open() const { return open_.get_untracked(); }
  // Re-lays the panel out whenever the application opens, closes or moves it.
  void watch_signals();
  void close(widget::EventCtx& ctx);

  signal::Signal<bool> open_;
  signal::Signal<Rect> anchor_;
  Callback<> on_close_;
  float min_width_ = 0;
  float max_height_ = 0;
  PanelPlacement placement_{};
  Size viewport_{};
  Size content_{};
  bool attached_ = false;
  // Whether the last layout registered the modal region; the layout asks through a const query.
  mutable bool region_reported_ = false;
  // What paint opened, so that paint_overlay closes the same scopes.
  bool painted_open_ = false;
};

}  // namespace qelt2::widgets::popup
