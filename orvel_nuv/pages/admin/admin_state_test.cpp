/*
 * Calls the reply functions directly with hand-made results, without a server, and reads the
 * signals right afterwards. The lists hold default-built items, so their sizes are what tells an
 * old list from a new one.
 */
#include "orvel_nuv/pages/admin/admin_state.h"

#include <gtest/gtest.h>

namespace orvel_nuv::pages::admin {

using qelt2::signal::Signal;
namespace {

TEST(AdminState, AFailedUsersRequestShowsItsErrorAndKeepsTheList) {
  UsersTab tab{Signal<bool>(true), Signal<std::vector<models::UserSummary>>({}), Signal<std::vector<models::Role>>({}),
               Signal<std::string>("")};
  models::UserListResponse first;
  first.users.resize(2);
  users_loaded(tab, first, std::vector<models::Role>(1));
  EXPECT_FALSE(tab.busy.get_untracked());
  EXPECT_EQ(tab.users.get_untracked().size(), 2u);
  EXPECT_EQ(tab.roles.get_untracked().size(), 1u);

  // Raised again, so that the failure too is seen to clear it.
  tab.busy.set(true);
  const api::ApiError error{api::ApiError::Server{500, "boom"}};
  users_loaded(tab, qelt2::unexpected(error), qelt2::unexpected(error));
  EXPECT_FALSE(tab.busy.get_untracked());
  EXPECT_EQ(tab.error.get_untracked(), "users: " + error.to_string());
  EXPECT_EQ(tab.users.get_untracked().size(), 2u);
  EXPECT_EQ(tab.roles.get_untracked().size(), 1u);
}

TEST(AdminState, AJournalReplyShowsOnlyForTheChosenChip) {
  // The error starts filled to show that a successful reply empties it.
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
  // Late replies of both kinds are tried. Loading has to stay true, as chip 5's own reply is still
  // to come, and the count stays 3, not 1.
  apply_event_logs(tab, 2, qelt2::unexpected(error));
  apply_event_logs(tab, 2, std::vector<models::EventLog>(1));
  EXPECT_TRUE(tab.loading.get_untracked());
  EXPECT_EQ(tab.entries.get_untracked().size(), 3u);
  EXPECT_EQ(tab.error.get_untracked(), "");

  apply_event_logs(tab, 5, qelt2::unexpected(error));
  EXPECT_FALSE(tab.loading.get_untracked());
  EXPECT_EQ(tab.error.get_untracked(), "event_logs: Server 500: boom");
  // These are still chip 2's entries, now below chip 5's error.
  EXPECT_EQ(tab.entries.get_untracked().size(), 3u);
}

}  // namespace
}  // namespace orvel_nuv::pages::admin
