#pragma once

// Shows its children above everything else, placed against the window (centred or in a
// corner) rather than at its place in the tree, while the page's `open` signal holds true.
// Modal, it takes every pointer event and closes on a press outside its content; Escape
// closes it in any case.

#include <cstdint>
#include <string_view>

#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/overlay/overlay_element.h"
#include "qelt2/widgets/size_request.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::overlay {

enum class PortalAnchor : std::uint8_t { Center = 0, BottomRight = 1, TopRight = 2, BottomLeft = 3 };

class Portal : public containers::WithChildren<Portal> {
 public:
  explicit Portal(signal::Signal<bool> open) : open(std::move(open)) {}

  Portal&& with_width(SizeSpec spec) && { return set(width, spec); }
  Portal&& with_backdrop(Color color) && {
    backdrop = true;
    return set(backdrop_color, color);
  }
  Portal&& with_on_close(Callback<> callback) && { return set(on_close, std::move(callback)); }
  // margin_a is the vertical margin, margin_b the horizontal one; the centre takes none.
  Portal&& with_anchor(PortalAnchor where, float margin_a = 0, float margin_b = 0) && {
    this->margin_a = margin_a;
    this->margin_b = margin_b;
    return set(anchor, where);
  }
  Portal&& with_modal(bool v) && { return set(modal, v); }

  std::unique_ptr<widget::Element> build() const override;

  SizeSpec width{};
  signal::Signal<bool> open;
  Color backdrop_color{};
  Callback<> on_close;
  PortalAnchor anchor = PortalAnchor::Center;
  float margin_a = 0;
  float margin_b = 0;
  bool modal = false;
  bool backdrop = false;
};

// Where content of the size sits in the viewport for the anchor and margins.
Rect portal_content_rect(PortalAnchor anchor, float margin_a, float margin_b, Size content, Size viewport);

class PortalElement : public TypedElement<Portal, OverlayElement> {
 public:
  static constexpr std::string_view TYPE_NAME = "Portal";

  explicit PortalElement(const Portal& widget);

  void update_from(const Portal& next) override;
  Size measure(const Constraints& constraints) override;
  void set_viewport_size(float width, float height) override { viewport_ = {width, height}; }
  void set_content_size(float width, float height) override { content_ = {width, height}; }
  bool wants_viewport_size() const override { return true; }
  std::size_t max_visible_children() const override { return is_open() ? Element::max_visible_children() : 0; }
  bool hit_test(float, float) const override { return is_open(); }
  widget::tree::layout::LayoutHint layout_hint() const override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  std::optional<widget::tree::OverlayPlacement> overlay_placement() const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  Rect content_rect() const;

 private:
  void take(const Portal& widget);
  std::optional<float> content_width() const;
  Rect region() const;

  Color backdrop_color_;
  SizeSpec width_;
  bool backdrop_ = false;
  float margin_a_ = 0;
  float margin_b_ = 0;
  PortalAnchor anchor_ = PortalAnchor::Center;
  bool modal_ = false;
  Size viewport_{};
  Size content_{};
  bool painted_open_ = false;
};

}  // namespace qelt2::widgets::overlay
