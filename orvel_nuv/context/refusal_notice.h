#pragma once

// How a page tells the user that the server refused an action.

#include <string_view>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/context/app_ctx.h"

namespace orvel_nuv::context {

// Shows a refusal as a failure notice of `text_key` with the reason after it in the user's
// language where it can be, once `undo` has taken back what the page showed; a later try of the
// same action that the server takes ends that notice.
api::RefusalHandler refusal_notice(const AppCtx& app, std::string_view text_key,
                                   qelt2::MoveOnlyFunction<void()> undo = {});

}  // namespace orvel_nuv::context
