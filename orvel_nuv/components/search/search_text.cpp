/*
 * Applies each edit at once to the signal and the in-memory settings, and delays the file write. A
 * counter shared by the handler and its timers lets only the last edit of a burst through.
 */
#include "orvel_nuv/components/search/search_text.h"

#include <atomic>
#include <cstdint>

#include "qelt2/async_runtime/ui_task_queue.h"

namespace orvel_nuv::components::search {

qelt2::widgets::Callback<const std::string&> set_search_text(std::shared_ptr<config::SharedSettings> settings,
                                                             qelt2::signal::Signal<std::string> query,
                                                             qelt2::async_runtime::Clock& clock) {
  // Each change supersedes the writes still waiting.
  auto latest = std::make_shared<std::atomic<std::uint64_t>>(0);
  // Held as a pointer, since capturing the reference by value would copy the clock itself.
  qelt2::async_runtime::Clock* timer = &clock;
  return qelt2::widgets::Callback<const std::string&>([=](const std::string& text) {
    query.set_anywhere(text);
    settings->with_lock([&](config::Settings& stored) { stored.set_search_query(text); });
    const std::uint64_t change = ++*latest;
    timer->call_after(SEARCH_SAVE_DELAY, [=] {
      if (latest->load() != change) return;
      qelt2::async_runtime::run_on_ui_thread([=] {
        // Checked again, because another edit may arrive while this task waits in the queue. The
        // empty edit is enough, as the text was stored above.
        if (latest->load() == change) config::update(*settings, [](config::Settings&) {});
      });
    });
  });
}

}  // namespace orvel_nuv::components::search
