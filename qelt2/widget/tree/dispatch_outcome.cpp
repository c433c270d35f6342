/*
 * Runs one dispatch and sorts the result by the pointer capture seen before and after it.
 */
#include "qelt2/widget/dispatch_outcome.h"

#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {

DispatchOutcome WidgetTree::dispatch_with_outcome(NodeId root_id, const InputEvent& event) {
  // Read before dispatching: a release clears the capture, so afterwards its holder could not be
  // told apart.
  const bool held_capture = input_.pointer_capture.has_value();
  if (!dispatch_event(root_id, event)) return DispatchOutcome::Ignored;
  const bool captured = input_.pointer_capture.has_value() || (held_capture && event.is<InputEvent::MouseUp>());
  return captured ? DispatchOutcome::Captured : DispatchOutcome::Handled;
}

}  // namespace qelt2::widget::tree
