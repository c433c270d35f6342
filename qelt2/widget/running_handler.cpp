/*
 * Tracks the running handler's context in a thread-local pointer; each guard restores the one it
 * replaced, so guards must end in reverse order.
 */
#include "qelt2/widget/running_handler.h"

#include "qelt2/widget/event_ctx.h"

namespace qelt2::widget {
namespace {

thread_local EventCtx* running = nullptr;

}  // namespace

RunningHandler::RunningHandler(EventCtx& ctx) : outer_(running) { running = &ctx; }

RunningHandler::~RunningHandler() { running = outer_; }

void end_focus_after_handler() {
  if (running) running->end_focus = true;
}

}  // namespace qelt2::widget
