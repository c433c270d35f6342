#pragma once

#include <concepts>
#include <string_view>
#include <utility>

#include "orvel_nuv/api/client.h"
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

// Told on the UI thread that the server refused a change the page has already shown, so that
// the page can roll it back or reload and say so; and, when it asks, that the server took it.
struct RefusalHandler {
  RefusalHandler() = default;
  template <typename Refused>
    requires std::invocable<Refused&, ApiError>
  RefusalHandler(Refused on_refused) : refused(std::move(on_refused)) {}
  RefusalHandler(qelt2::MoveOnlyFunction<void(ApiError)> on_refused, qelt2::MoveOnlyFunction<void()> on_accepted)
      : refused(std::move(on_refused)), accepted(std::move(on_accepted)) {}
  explicit operator bool() const { return static_cast<bool>(refused); }
  void operator()(ApiError error) { refused(std::move(error)); }

  qelt2::MoveOnlyFunction<void(ApiError)> refused;
  qelt2::MoveOnlyFunction<void()> accepted;
};

// Hands `value` to `done` on the UI thread.
template <typename T, typename Done>
void post_value(T value, Done done) {
  qelt2::async_runtime::run_on_ui_thread(
      [value = std::move(value), done = std::move(done)]() mutable { done(std::move(value)); });
}

// Runs `work` as blocking work and hands what it returns to `done` on the UI thread.
template <typename Work, typename Done>
void spawn_and_post(Work work, Done done) {
  qelt2::async_runtime::spawn_blocking([work = std::move(work), done = std::move(done)]() mutable {
    post_value(work(), std::move(done));
  });
}

// Runs `load` as blocking work: a success goes to `done` on the UI thread, a failure to
// `failed` on the worker (to be logged, or not).
template <typename Load, typename Done, typename Failed>
void post_success(Load load, Done done, Failed failed) {
  qelt2::async_runtime::spawn_blocking(
      [load = std::move(load), done = std::move(done), failed = std::move(failed)]() mutable {
        auto result = load();
        if (!result) return failed(result.error());
        post_value(std::move(*result), std::move(done));
      });
}

// A failure nobody is told of.
inline void ignore_failure(const ApiError&) {}

// Hands a refusal to `on_refused` on the UI thread. The whole handler goes there, so that what
// it holds (signals) ends on that thread.
inline void post_refusal(RefusalHandler& on_refused, ApiError error) {
  if (!on_refused.refused) return;
  qelt2::async_runtime::run_on_ui_thread(
      [error = std::move(error), handler = std::move(on_refused)]() mutable { handler.refused(std::move(error)); });
}

// Tells the handler on the UI thread that the change was taken, when it asks.
inline void post_accepted(RefusalHandler& on_refused) {
  if (!on_refused.accepted) return;
  qelt2::async_runtime::run_on_ui_thread([handler = std::move(on_refused)]() mutable { handler.accepted(); });
}

// Hands the outcome of a change to the handler: a refusal, or that it was taken.
template <typename T>
void post_outcome(RefusalHandler& on_refused, const ApiResult<T>& result) {
  if (result) return post_accepted(on_refused);
  post_refusal(on_refused, result.error());
}

// Logs a change's outcome under `target` ("<failed_text>: <error>" on failure) and hands a
// refusal on.
template <typename T>
void report_change(const ApiResult<T>& result, std::string_view target, std::string_view done_text,
                   std::string_view failed_text, RefusalHandler& on_refused) {
  auto& log = qelt2::log::logger(target);
  if (result) log.info("{}", done_text);
  else log.warn("{}: {}", failed_text, result.error().to_string());
  post_outcome(on_refused, result);
}

}  // namespace orvel_nuv::api
