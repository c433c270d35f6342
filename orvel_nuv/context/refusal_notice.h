#pragma once

// How a page tells the user that the server refused an action.

#include <string_view>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/context/notice.h"

namespace orvel_nuv::context {

// Shows a refusal as a failure notice of `text_key` with the reason after it (a right the user
// lacks in the user's words, else the server's), once `undo` has taken back what the page showed; a later try of the
// same action that the server takes ends that notice.
api::RefusalHandler refusal_notice(const NoticeSignal& notice, std::string_view text_key,
                                   qelt2::MoveOnlyFunction<void()> undo = {});

}  // namespace orvel_nuv::context
