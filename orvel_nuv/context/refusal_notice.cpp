/*
 * Builds the pair of callbacks that report a refused action and end that report once the action
 * succeeds.
 */
#include "orvel_nuv/context/refusal_notice.h"

#include <string>

#include "orvel_nuv/api/refusal_text.h"

namespace orvel_nuv::context {

api::RefusalHandler refusal_notice(const NoticeSignal& notice, std::string_view text_key,
                                   qelt2::MoveOnlyFunction<void()> undo) {
  // Each callback owns a copy of the key, because `text_key` is only a view and the callbacks
  // outlive this call.
  return {[notice, key = std::string(text_key), undo = std::move(undo)](api::ApiError error) mutable {
            if (undo) undo();
            if (auto permission = api::lacking_permission(error))
              return show_notice(notice, Notice{NoticeKind::Error, key, std::move(*permission), "failure.no_permission", 0});
            show_notice(notice, NoticeKind::Error, key, api::refusal_text(error));
          },
          [notice, key = std::string(text_key)] { end_failure_notice(notice, key); }};
}

}  // namespace orvel_nuv::context
