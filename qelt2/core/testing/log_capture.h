#pragma once

// Test support: records what one log target writes while the capture lives.

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/log.h"

namespace qelt2::testing {

class LogCapture {
 public:
  // `level` is the least the target writes while captured.
  explicit LogCapture(std::string_view target, spdlog::level::level_enum level = spdlog::level::debug)
      : logger_(qelt2::log::logger(target)), level_(logger_.level()), sink_(std::make_shared<Sink>(target)) {
    qelt2::log::add_output(sink_);
    logger_.set_level(level);
  }
  ~LogCapture() {
    qelt2::log::remove_output(sink_);
    logger_.set_level(level_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> messages() const { return sink_->messages(); }
  size_t count(std::string_view message) const {
    const auto all = messages();
    return static_cast<size_t>(std::count(all.begin(), all.end(), message));
  }

 private:
  // Keeps the lines of its own target from the output every logger shares.
  class Sink : public spdlog::sinks::base_sink<std::mutex> {
   public:
    explicit Sink(std::string_view target) : target_(target) {}
    std::vector<std::string> messages() {
      std::lock_guard lock(mutex_);
      return messages_;
    }

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      if (std::string_view(msg.logger_name.data(), msg.logger_name.size()) != target_) return;
      messages_.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

   private:
    const std::string target_;
    std::vector<std::string> messages_;
  };

  spdlog::logger& logger_;
  spdlog::level::level_enum level_;
  std::shared_ptr<Sink> sink_;
};

}  // namespace qelt2::testing
