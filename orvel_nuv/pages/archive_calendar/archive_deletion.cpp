/*
 * Carries out the two answers of the deletion dialog on the shared cell; either one closes the
 * dialog and leaves nothing pending.
 */
#include "orvel_nuv/pages/archive_calendar/archive_deletion.h"

#include <utility>

#include "orvel_nuv/api/refusal_text.h"

namespace orvel_nuv::pages::archive_calendar {

void cancel_delete_archive(const qelt2::signal::Signal<bool>& open, const SharedDeleteArchive& cell) {
  open.set_anywhere(false);
  cell->lock()->pending.reset();
}

void confirm_delete_archive(const qelt2::signal::Signal<bool>& open, const SharedDeleteArchive& cell) {
  open.set_anywhere(false);
  auto locked = cell->lock();
  // Taking the deletion out under the lock means a second confirm finds nothing and returns below
  // without a request. The callbacks copy what they need from the cell, since they run later.
  std::optional<api::ArchiveDeletion> deletion = std::exchange(locked->pending, std::nullopt);
  if (!deletion) return;
  api::RefusalHandler on_failed;
  if (locked->notice)
    on_failed = [notice = *locked->notice](const api::ApiError& error) {
      context::show_notice(notice, context::NoticeKind::Error, "archive.delete_failed", api::refusal_text(error));
    };
  // Each deletion notifies, so every one reloads once.
  api::delete_archive_task(
      locked->api, std::move(*deletion), [reload = locked->reload] { reload.update([](std::uint32_t& n) { ++n; }); },
      std::move(on_failed));
}

}  // namespace orvel_nuv::pages::archive_calendar
