#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/core/cursor_icon.h"
#include "qelt2/core/geometry.h"
#include "qelt2/core/node_id.h"
#include "qelt2/widget/clipboard.h"
#include "qelt2/widget/drag_data.h"
#include "qelt2/widget/ime_request.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/window_requests.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widget {

// The context of one Element::handle_event call: what the handler may read, and the requests
// it leaves, which the tree applies right after the call. The eight window actions are the
// inherited flags (`ctx.close = true`). Handlers must not keep it.
class EventCtx : public WindowRequests {
 public:
  struct OverlayRequest {
    tree::layout::Rect rect;  // in the node's own coordinate space
    bool modal = false;
  };
  struct DragRequest {
    DragData data;
    Point start;
  };

  NodeId node = 0;
  Modifiers modifiers;
  tree::layout::Size viewport_size;
  std::shared_ptr<text::TextMeasurer> text_measurer;
  std::shared_ptr<Clipboard> clipboard;

  std::uint32_t dirty = 0;
  std::optional<CursorIcon> cursor;
  bool scroll_into_view = false;
  std::optional<OverlayRequest> overlay;
  bool remove_overlay = false;
  std::optional<DragRequest> drag;
  std::optional<ImeRequest> ime;
  // The editor's text, handed to the input method with an enable request.
  std::optional<std::string> ime_text;
  bool repaint = false;
  // Drops the tree's focus when this node holds it.
  bool release_focus = false;

  // Puts the text on the regular clipboard; failures and a missing clipboard are ignored.
  void set_clipboard_text(std::string_view text) const;
  // The clipboard's text; none without a clipboard or when it cannot be read.
  std::optional<std::string> clipboard_text() const;

  // True when the handler asked for anything at all.
  bool has_requests() const {
    return dirty != 0 || cursor || scroll_into_view || overlay || remove_overlay || drag || ime || ime_text ||
           repaint || release_focus || WindowRequests::any();
  }
};

}  // namespace qelt2::widget
