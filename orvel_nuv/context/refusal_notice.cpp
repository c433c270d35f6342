#include "orvel_nuv/context/refusal_notice.h"

#include <string>

#include "orvel_nuv/api/refusal_text.h"

namespace orvel_nuv::context {

api::RefusalHandler refusal_notice(const AppCtx& app, std::string_view text_key,
                                   qelt2::MoveOnlyFunction<void()> undo) {
  return {[notice = app.notice, language = app.language, key = std::string(text_key),
           undo = std::move(undo)](api::ApiError error) mutable {
            if (undo) undo();
            show_notice(notice, NoticeKind::Error, key, api::refusal_text(error, language.get_untracked()));
          },
          [notice = app.notice, key = std::string(text_key)] { end_failure_notice(notice, key); }};
}

}  // namespace orvel_nuv::context
