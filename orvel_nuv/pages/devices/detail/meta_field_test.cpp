/*
 * Checks set_meta_field on the UI thread, where a change shows at once, and from another thread,
 * where it waits in the UI queue.
 */
#include "orvel_nuv/pages/devices/detail/meta_field.h"

#include <gtest/gtest.h>

#include <thread>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::devices {
namespace {

TEST(SetMetaField, TypingStoresAStringAndClearingRemovesTheKey) {
  qelt2::signal::Signal<Metadata> metadata(Metadata{{"city", json::Value("Алматы")}});
  auto on_change = set_meta_field("consumer", metadata);

  on_change("ТОО Тепло");
  EXPECT_EQ(metadata.get_untracked(),
            (Metadata{{"city", json::Value("Алматы")}, {"consumer", json::Value("ТОО Тепло")}}));
  on_change("");
  EXPECT_EQ(metadata.get_untracked(), (Metadata{{"city", json::Value("Алматы")}}));
  on_change("");  // a missing key is no error
  EXPECT_EQ(metadata.get_untracked().size(), 1u);
}

TEST(SetMetaField, AnEditFromAnotherThreadIsAppliedOnTheUiThread) {
  // Makes the test's own thread the UI thread, so that the std::thread below counts as another
  // one.
  qelt2::async_runtime::record_ui_thread();
  qelt2::signal::Signal<Metadata> metadata(Metadata{});
  auto on_change = set_meta_field("street", metadata);

  std::thread([&] { on_change("Абая"); }).join();
  // After join() the callback has returned, yet the map is still empty: the edit waits until the
  // queue is drained.
  EXPECT_TRUE(metadata.get_untracked().empty());
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(metadata.get_untracked(), (Metadata{{"street", json::Value("Абая")}}));
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
