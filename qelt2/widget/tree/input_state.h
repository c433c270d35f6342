#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qelt2/core/cursor_icon.h"
#include "qelt2/core/node_id.h"
#include "qelt2/widget/ime_request.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/drag_state.h"
#include "qelt2/widget/window_requests.h"

namespace qelt2::widget::tree {

// Where input stands between two events: the dispatch keeps it, the application and the
// windows read it and hand it what the window system reports.
struct InputState {
  std::optional<NodeId> focused;
  std::optional<NodeId> pressed;
  std::optional<NodeId> pointer_capture;
  // The hit path of the last pointer move, root first.
  std::vector<NodeId> hovered;
  std::optional<DragState> drag;
  // The cursor asked for during the current dispatch.
  std::optional<CursorIcon> cursor;
  Modifiers modifiers;
  WindowRequests window_requests;
  // The last input-method request, in window coordinates, until the runtime takes it.
  std::optional<ImeRequest> ime_request;
  // The focused editor's text as last handed over; dropped with every new request, so that
  // nothing is kept once an editor lets the input method go.
  std::optional<std::string> ime_text;
  // A handler asked for a new frame.
  bool repaint = false;
};

}  // namespace qelt2::widget::tree
