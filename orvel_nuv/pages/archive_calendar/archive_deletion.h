#pragma once

// The archive deletion's confirmation dialog: its two buttons share one cell under one lock.

#include <cstdint>
#include <memory>
#include <optional>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/context/notice.h"
#include "qelt2/core/guarded.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::archive_calendar {

// What the archive deletion's confirmation works on.
struct DeleteArchiveCell {
  api::ApiClient api;
  std::optional<api::ArchiveDeletion> pending;
  // Bumped once the server has deleted, so the calendar reloads.
  qelt2::signal::Signal<std::uint32_t> reload;
  // Told when the server refuses or cannot be reached.
  std::optional<context::NoticeSignal> notice{};
};
using SharedDeleteArchive = std::shared_ptr<qelt2::Guarded<DeleteArchiveCell>>;

// Closes the dialog and forgets the pending deletion.
void cancel_delete_archive(const qelt2::signal::Signal<bool>& open, const SharedDeleteArchive& cell);
// Closes the dialog; a pending deletion is taken and sent to the server. A failure is shown in
// the cell's notice.
void confirm_delete_archive(const qelt2::signal::Signal<bool>& open, const SharedDeleteArchive& cell);

}  // namespace orvel_nuv::pages::archive_calendar
