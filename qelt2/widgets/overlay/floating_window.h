#pragma once

// An in-app window above the page: a 36 px title bar (icon, title, close button) over a content
// area holding its children. It shows while the page's `open` signal holds true, sits at the
// page's `position` signal, moves by its title bar and, when resizable, resizes from any edge
// or corner. Not modal: the page behind it stays usable.

#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/overlay/overlay_element.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::overlay {

inline constexpr float TITLE_BAR_HEIGHT = 36;

class FloatingWindow : public containers::WithChildren<FloatingWindow> {
 public:
  // A height of 0 or less lets the content decide the height.
  FloatingWindow(std::string title, signal::Signal<bool> open, signal::Signal<Point> position, Size size)
      : title(std::move(title)), open(std::move(open)), position(std::move(position)), size(size) {}

  FloatingWindow&& with_icon(std::string glyph) && { return set(icon, std::optional<std::string>(std::move(glyph))); }
  FloatingWindow&& with_size_binding(signal::Signal<Size> binding) && {
    return set(size_binding, std::optional(std::move(binding)));
  }
  FloatingWindow&& with_on_close(Callback<> callback) && { return set(on_close, std::move(callback)); }
  FloatingWindow&& with_closable(bool v) && { return set(closable, v); }
  FloatingWindow&& with_center_on_open(bool v) && { return set(center_on_open, v); }
  // Centres at the first opening only; later openings keep the user's position, pulled back
  // into the area when the area shrank.
  FloatingWindow&& with_center_once(bool v) && { return set(center_once, v); }
  FloatingWindow&& with_drag_anywhere(bool v) && { return set(drag_anywhere, v); }
  FloatingWindow&& with_resizable(bool v) && { return set(resizable, v); }

  std::unique_ptr<widget::Element> build() const override;

  std::optional<signal::Signal<Size>> size_binding;
  std::string title;
  std::optional<std::string> icon;
  signal::Signal<bool> open;
  signal::Signal<Point> position;
  Size size;
  Callback<> on_close;
  bool closable = false;
  bool center_on_open = false;
  bool center_once = false;
  bool drag_anywhere = false;
  bool resizable = false;
};

enum class ResizeZone : std::uint8_t { Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

// The zone of a resizable window under a point: a 5 px band outside the border and 14 px
// corners; none inside the window's inner part or away from it.
std::optional<ResizeZone> resize_zone_at(const Rect& window, Point p);
CursorIcon zone_cursor(ResizeZone zone);

// Where a resize began, and the limits the new size keeps.
struct ResizeStart {
  ResizeZone zone;
  Point pointer;
  Rect window;
};
struct ResizeLimits {
  float min_width = 100;
  float max_width = 100;
  float min_height = 80;
  float max_height = 100;
};
// The window after the pointer moved to `p`: the edges opposite the zone stay where they are.
Rect resize_step(const ResizeStart& start, Point p, const ResizeLimits& limits);

class FloatingWindowElement : public TypedElement<FloatingWindow, OverlayElement> {
 public:
  static constexpr std::string_view TYPE_NAME = "FloatingWindow";

  explicit FloatingWindowElement(const FloatingWindow& widget);

  void update_from(const FloatingWindow& next) override;
  Size measure(const Constraints& constraints) override;
  void set_viewport_size(float width, float height) override;
  void set_content_size(float width, float height) override;
  bool wants_viewport_size() const override { return true; }
  bool is_visible() const override { return is_open(); }
  // Over the window and, when resizable, its outer resize band: elsewhere the page is hit.
  bool hit_test(float x, float y) const override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  std::optional<widget::tree::OverlayPlacement> overlay_placement() const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  // The window's rectangle in window coordinates.
  Rect window_rect() const;
  Size current_size() const { return current_; }
  bool moving() const { return moving_; }
  std::optional<ResizeZone> resizing() const;

 private:
  void take(const FloatingWindow& widget);
  void read_style(const zss::ComputedStyle& style) override;
  void read_watched() const override;
  float padding() const;
  float window_width() const;
  float window_height() const;
  ResizeLimits limits() const;
  Rect close_button() const;
  void center_at(float width, float height);
  void on_opened();
  void keep_inside();
  bool on_move(Point p, widget::EventCtx& ctx, bool cursors);
  // The close button's press: closes on the button going down.
  bool press_close(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool on_press(Point p, widget::EventCtx& ctx, bool cursors);
  bool on_release();
  void resize_to(Point p, widget::EventCtx& ctx);
  void stop_dragging();

  std::optional<signal::Signal<Size>> size_binding_;
  std::string title_;
  std::optional<std::string> icon_;
  signal::Signal<Point> position_;
  Size size_;
  bool closable_ = false;
  // Kept from the first widget.
  const bool center_on_open_;
  const bool center_once_;
  const bool drag_anywhere_;
  bool resizable_ = false;
  Size current_;
  std::optional<float> title_font_size_;
  Size viewport_{};
  Size content_{};
  Point grab_offset_{};
  std::optional<ResizeStart> resize_;
  bool pending_center_;
  bool center_by_content_ = false;
  bool was_open_ = false;
  bool centred_ = false;
  bool user_resized_ = false;
  bool close_hovered_ = false;
  PressBehavior close_press_{ActivateOn::Press};
  bool title_hovered_ = false;
  bool moving_ = false;
  bool painted_open_ = false;
};

}  // namespace qelt2::widgets::overlay
