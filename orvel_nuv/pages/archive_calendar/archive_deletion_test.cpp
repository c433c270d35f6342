/*
 * Runs the dialog's cancel and confirm against a fixture server and reads the server's request log
 * to see what was really sent.
 */
#include "orvel_nuv/pages/archive_calendar/archive_deletion.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

TEST(ArchiveDeletion, CancellingAnArchiveDeletionForgetsItSoALaterConfirmSendsNothing) {
  qelt2::async_runtime::record_ui_thread();
  api::testing::ServerFixture f;
  f.sign_in();
  const json::Uuid device = *json::Uuid::parse("3fcb4b70-f79a-4ffc-a71b-9592244ececa");
  const api::ArchiveDeletion cancelled{device, "all"};
  const api::ArchiveDeletion confirmed{device, "day", std::nullopt, 2026, 3, 5};
  const qelt2::signal::Signal<std::uint32_t> reload(0);
  qelt2::signal::Signal<bool> open(true);
  // The cell has no notice, so a refused deletion would show only as the wait for the reload
  // running out.
  auto cell = std::make_shared<qelt2::Guarded<DeleteArchiveCell>>(DeleteArchiveCell{f.client, cancelled, reload});
  cancel_delete_archive(open, cell);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_FALSE(cell->lock()->pending);
  open.set(true);
  // Nothing is pending now, so this closes the dialog again and returns before any request.
  confirm_delete_archive(open, cell);
  EXPECT_FALSE(open.get_untracked());

  // A deletion confirmed afterwards shows that a send reaches the log; the cancelled one, had
  // it been sent, would have left before it.
  cell->lock()->pending = confirmed;
  confirm_delete_archive(open, cell);
  // The counter starts at 0 and only a completed deletion raises it, so 1 means the server has
  // answered and its log can be read.
  ASSERT_TRUE(api::testing::drain_until([&] { return reload.get_untracked() == 1; }));
  std::vector<std::string> deletions;
  for (const auto& request : f.server.requests()) {
    if (request.method == "DELETE") deletions.push_back(request.path + "?" + request.query);
  }
  EXPECT_EQ(deletions, std::vector<std::string>{api::archive_deletion_path(confirmed)});
}

}  // namespace
}  // namespace orvel_nuv::pages::archive_calendar
