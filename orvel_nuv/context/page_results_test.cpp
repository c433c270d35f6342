/*
 * Feeds results straight to the functions that apply them and reads the signals back with
 * `get_untracked`, with no server in between. The tests mostly run a success first and a failure
 * after it, so that there is earlier data which the failure must leave alone. Signals start in the
 * state a running task would have left, such as busy set or an old error shown.
 */
#include "orvel_nuv/context/page_results.h"

#include <gtest/gtest.h>

#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/signal/effect.h"

namespace orvel_nuv::context {
namespace {

models::XlsImportResponse imported(std::uint64_t count, std::uint64_t skipped) {
  models::XlsImportResponse reply;
  reply.imported = count;
  reply.skipped = skipped;
  return reply;
}

TEST(PageResults, ImportCountsReadAsTheirTwoForms) {
  const AppCtx app = testing::test_app_ctx();
  Signal<std::optional<std::string>> status(std::nullopt);
  import_started(status);
  EXPECT_EQ(status.get_untracked(), "Импорт...");

  // Nothing skipped gives the short form; no reloaded list leaves the context's devices as they
  // were, here empty.
  import_finished(status, app.devices, imported(5, 0), std::nullopt);
  EXPECT_EQ(status.get_untracked(), "Импортировано: 5 приборов");
  EXPECT_TRUE(app.devices.get_untracked()->empty());

  models::Device device;
  device.name = "Счётчик";
  // Two skipped give the long form, and the list that came along replaces the empty one.
  import_finished(status, app.devices, imported(5, 2), std::vector<models::Device>{device});
  EXPECT_EQ(status.get_untracked(), "Импортировано: 5, пропущено: 2");
  ASSERT_EQ(app.devices.get_untracked()->size(), 1u);
  EXPECT_EQ(app.devices.get_untracked()->front().name, "Счётчик");
}

TEST(PageResults, TwoSavedOverridesReloadTheReadingsTwice) {
  Signal<std::uint64_t> reload(0);
  int runs = 0;
  qelt2::signal::create_effect([&] {
    reload.get();
    ++runs;
  });
  override_saved(reload);
  override_saved(reload);
  qelt2::signal::run_pending_effects();
  // The counter proves that neither save was lost. The runs are bounded only from below, so the
  // test does not fix whether two bumps share one run.
  EXPECT_EQ(reload.get_untracked(), 2u);
  EXPECT_GE(runs, 2);
}

TEST(PageResults, AFailedUsersRequestShowsItsErrorAndKeepsTheList) {
  // `loads` is left out and takes its default, a new counter at 0.
  UsersTab tab{Signal<bool>(true), Signal<std::vector<models::UserSummary>>({}), Signal<std::vector<models::Role>>({}),
               Signal<std::string>("")};
  models::UserListResponse first;
  first.users.resize(2);
  users_loaded(tab, first, std::vector<models::Role>(1));
  EXPECT_FALSE(tab.busy.get_untracked());
  EXPECT_EQ(tab.users.get_untracked().size(), 2u);
  EXPECT_EQ(tab.roles.get_untracked().size(), 1u);

  // Set again as a second load would, or the check below would pass on the value left by the
  // first.
  tab.busy.set(true);
  const api::ApiError error{api::ApiError::Server{500, "boom"}};
  // Both requests fail, yet the message names the users only, and the lists keep the 2 users and 1
  // role of the first load.
  users_loaded(tab, qelt2::unexpected(error), qelt2::unexpected(error));
  EXPECT_FALSE(tab.busy.get_untracked());
  EXPECT_EQ(tab.error.get_untracked(), "users: " + error.to_string());
  EXPECT_EQ(tab.users.get_untracked().size(), 2u);
  EXPECT_EQ(tab.roles.get_untracked().size(), 1u);
}

TEST(PageResults, AJournalReplyShowsOnlyForTheChosenChip) {
  // Starts with an old error, so that the success below has something to clear.
  JournalTab tab{Signal<std::size_t>(2), Signal<bool>(true), Signal<std::vector<models::EventLog>>({}),
                 Signal<std::string>("event_logs: earlier")};
  apply_event_logs(tab, 2, std::vector<models::EventLog>(3));
  EXPECT_FALSE(tab.loading.get_untracked());
  EXPECT_EQ(tab.entries.get_untracked().size(), 3u);
  EXPECT_EQ(tab.error.get_untracked(), "");

  // The user moved on to chip 5: the reply of chip 2 must not show under it.
  tab.filter.set(5);
  tab.loading.set(true);
  const api::ApiError error{api::ApiError::Server{500, "boom"}};
  // A failure and a success are both tried, as either could overwrite what chip 5 shows: the 3
  // entries, the empty error and the loading state must all survive.
  apply_event_logs(tab, 2, qelt2::unexpected(error));
  apply_event_logs(tab, 2, std::vector<models::EventLog>(1));
  EXPECT_TRUE(tab.loading.get_untracked());
  EXPECT_EQ(tab.entries.get_untracked().size(), 3u);
  EXPECT_EQ(tab.error.get_untracked(), "");

  // The reply of the chosen chip does count. Being a failure, it ends the loading and sets the
  // error, while the 3 entries remain.
  apply_event_logs(tab, 5, qelt2::unexpected(error));
  EXPECT_FALSE(tab.loading.get_untracked());
  EXPECT_EQ(tab.error.get_untracked(), "event_logs: Server 500: boom");
  EXPECT_EQ(tab.entries.get_untracked().size(), 3u);
}

TEST(PageResults, AnAddressFoundClearsTheSearchErrorAndANotFoundSetsIt) {
  const Coordinates at{Signal<std::optional<double>>(std::nullopt), Signal<std::optional<double>>(std::nullopt)};
  Signal<std::string> error("");
  // Comes first so that the address found afterwards has an error to clear.
  address_not_found(error);
  EXPECT_EQ(error.get_untracked(), "not_found");
  address_found(at, error, 51.1, 71.4);
  EXPECT_EQ(error.get_untracked(), "");
  // Exact comparison of doubles is fine here, as the values are stored without arithmetic.
  EXPECT_EQ(at.latitude.get_untracked(), 51.1);
  EXPECT_EQ(at.longitude.get_untracked(), 71.4);
}

}  // namespace
}  // namespace orvel_nuv::context
