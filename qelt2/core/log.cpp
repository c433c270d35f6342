/*
 * Turns filter text into levels and hands out one spdlog logger per target, all writing through
 * one shared fan-out sink. A registry built on first use holds the filter and the loggers, and its
 * mutex guards both. Installing a filter re-levels the loggers that exist, while one made later
 * takes its level from the filter then in force. Adding and removing outputs skips that mutex and
 * relies on the fan-out sink's own lock.
 */
#include "qelt2/core/log.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "qelt2/core/unicode.h"

namespace qelt2::log {

namespace {

std::optional<spdlog::level::level_enum> level_from_name(std::string_view name) {
  static constexpr std::pair<std::string_view, spdlog::level::level_enum> names[] = {
      {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug}, {"info", spdlog::level::info},
      {"warn", spdlog::level::warn},   {"error", spdlog::level::err},   {"off", spdlog::level::off},
  };
  const std::string lower = unicode::to_lower(name);
  for (auto [text, level] : names) {
    if (lower == text) return level;
  }
  return std::nullopt;
}

bool names_target(std::string_view directive, std::string_view target) {
  if (!target.starts_with(directive)) return false;
  // The name must end at a "::" boundary: "orvel_nuv" covers "orvel_nuv::api" but not
  // "orvel_nuv_other".
  return target.size() == directive.size() || target.substr(directive.size()).starts_with("::");
}

// Rust-style upper-case level names, padded to five as the usual subscriber writes them.
class UpperLevel final : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    // Indexed by spdlog's level number, so the order must follow that enum; err and critical both
    // print as ERROR.
    static constexpr std::string_view names[] = {"TRACE", "DEBUG", " INFO", " WARN", "ERROR", "ERROR", "  OFF"};
    const auto name = names[static_cast<int>(msg.level)];
    dest.append(name.data(), name.data() + name.size());
  }
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<UpperLevel>(); }
};

// Leaked on purpose: detached threads may still log while `main` returns.
struct Registry {
  std::mutex mutex;
  Filter filter = Filter::parse("orvel_nuv=info");
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> sink =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>(spdlog::color_mode::automatic);
  // Every logger writes here: standard error and the outputs added while the program runs.
  std::shared_ptr<spdlog::sinks::dist_sink_mt> outputs = std::make_shared<spdlog::sinks::dist_sink_mt>();
  std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;

  Registry() {
    // The pattern goes on the standard error sink alone, so sinks added later keep their own
    // format.
    apply_pattern();
    outputs->add_sink(sink);
  }

  void apply_pattern() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::utc);
    // The flag is added before the pattern is set, because setting the pattern is what looks up
    // `%*`. The literal Z holds because the formatter works in UTC.
    formatter->add_flag<UpperLevel>('*').set_pattern("%Y-%m-%dT%H:%M:%S.%fZ %^%*%$ %n: %v");
    sink->set_formatter(std::move(formatter));
  }
};

Registry& registry() {
  static Registry* instance = new Registry();
  return *instance;
}

}  // namespace

Filter Filter::parse(std::string_view text) {
  Filter filter;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    std::string_view item = unicode::trim(text.substr(0, comma));
    // Without the npos case, `comma + 1` would wrap to 0 and the loop would read the same text
    // forever.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (item.empty()) continue;
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      if (auto level = level_from_name(item)) {
        filter.default_level = *level;
      } else {
        // A bare word that is no level is a target with everything on: "qelt2::gpu" means
        // "qelt2::gpu=trace".
        filter.directives.push_back({std::string(item), spdlog::level::trace});
      }
      continue;
    }
    // An unknown level after "=" drops the directive and parsing goes on.
    if (auto level = level_from_name(item.substr(equals + 1))) {
      filter.directives.push_back({std::string(item.substr(0, equals)), *level});
    }
  }
  return filter;
}

spdlog::level::level_enum Filter::level_for(std::string_view target) const {
  const Directive* best = nullptr;
  for (const auto& directive : directives) {
    // The strict comparison keeps the first of two directives with the same name: "a=info,a=debug"
    // gives info.
    if (names_target(directive.target, target) && (!best || directive.target.size() > best->target.size())) {
      best = &directive;
    }
  }
  return best ? best->level : default_level;
}

void install(std::string_view filter, bool color) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.filter = Filter::parse(filter);
  // True still leaves the choice to spdlog, which colours when it finds a capable terminal.
  r.sink->set_color_mode(color ? spdlog::color_mode::automatic : spdlog::color_mode::never);
  for (auto& [target, logger] : r.loggers) logger->set_level(r.filter.level_for(target));
}

spdlog::logger& logger(std::string_view target) {
  auto& r = registry();
  // Held from lookup to insertion, so two threads asking for a new target get the same logger.
  std::lock_guard lock(r.mutex);
  auto found = r.loggers.find(target);
  if (found == r.loggers.end()) {
    auto made = std::make_shared<spdlog::logger>(std::string(target), r.outputs);
    made->set_level(r.filter.level_for(target));
    found = r.loggers.emplace(std::string(target), std::move(made)).first;
  }
  // Entries are never erased, so the reference outlives the lock.
  return *found->second;
}

bool color_from_environment() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color == nullptr || *no_color == '\0';
}

void add_output(spdlog::sink_ptr sink) { registry().outputs->add_sink(std::move(sink)); }

void remove_output(const spdlog::sink_ptr& sink) { registry().outputs->remove_sink(sink); }

}  // namespace qelt2::log
