#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "orvel_nuv/api/client.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

// What one step of a data load logs under `target`: `done` (with the count of a list),
// `failed` with the error's text form; an empty text logs nothing.
struct StepLog {
  std::string_view target;
  std::string_view done{};
  std::string_view failed{};
};

// Passes the result on; keeps the error's text form in `first` when it is the load's first.
template <class T>
ApiResult<T> noting_failure(ApiResult<T> result, std::optional<std::string>& first) {
  if (!result && !first) first = result.error().to_string();
  return result;
}

// The step's value, absent after a failure.
template <class T>
std::optional<T> loaded_or_absent(ApiResult<T> result, const StepLog& step = {}) {
  if (!result) {
    if (!step.failed.empty()) qelt2::log::logger(step.target).warn(fmt::runtime(step.failed), result.error().to_string());
    return std::nullopt;
  }
  if (!step.done.empty()) {
    auto& log = qelt2::log::logger(step.target);
    if constexpr (requires { result->size(); }) log.info(fmt::runtime(step.done), result->size());
    else log.info(fmt::runtime(step.done));
  }
  return std::move(*result);
}

// The step's value, or the empty value that a failure leaves.
template <class T>
T loaded_or_empty(ApiResult<T> result, const StepLog& step = {}) {
  return loaded_or_absent(std::move(result), step).value_or(T{});
}

}  // namespace orvel_nuv::api
