#include "orvel_nuv/components/callbacks.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/context/page_results.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::components::callbacks {

namespace {

// The digits after at most one leading '+'; none when anything else is there or it overflows.
std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

std::optional<std::size_t> parse_index(std::string_view text) {
  const std::optional<std::uint64_t> value = parse_unsigned(text);
  if (!value || *value > std::numeric_limits<std::size_t>::max()) return std::nullopt;
  return static_cast<std::size_t>(*value);
}

std::uint64_t parse_interval_secs(std::string_view text) { return parse_unsigned(text).value_or(0); }

void select_readings_device(const Signal<context::DeviceList>& devices,
                            const Signal<std::optional<json::Uuid>>& selected, std::string_view choice) {
  const std::optional<std::size_t> index = parse_index(choice);
  const context::DeviceList list = devices.get_untracked();
  if (!index || !list || *index >= list->size()) return;
  selected.set_anywhere((*list)[*index].id);
}

void set_refresh_interval(const context::AppCtx& app, const Signal<std::uint64_t>& interval, std::string_view choice) {
  const std::uint64_t secs = parse_interval_secs(choice);
  interval.set_anywhere(secs);
  config::update(*app.settings, [secs](config::Settings& settings) { settings.set_refresh_interval(secs); });
}

void open_device_from_traffic(const context::AppCtx& app, const json::Uuid& device) {
  app.selected_device.set_anywhere(device);
  context::navigate(app, "devices", 2);
}

void cancel_delete_device(const Signal<bool>& open, const SharedDeleteDevice& cell) {
  open.set_anywhere(false);
  (void)cell->lock();
}

void confirm_delete_device(const Signal<bool>& open, const SharedDeleteDevice& cell) {
  open.set_anywhere(false);
  auto locked = cell->lock();
  if (!locked->pending) return;
  const json::Uuid id = *locked->pending;
  const context::DeviceList before = locked->devices.get_untracked();
  auto kept = std::make_shared<std::vector<models::Device>>();
  if (before) std::ranges::copy_if(*before, std::back_inserter(*kept), [&id](const models::Device& d) { return d.id != id; });
  locked->devices.set_anywhere(std::move(kept));
  qelt2::async_runtime::run_on_ui_thread([selected = locked->selected] { context::selection_cleared(selected); });
  api::delete_device_task(locked->api, id, [](const api::ApiError&) {});
}

void cancel_delete_archive(const Signal<bool>& open, const SharedDeleteArchive& cell) {
  open.set_anywhere(false);
  cell->lock()->pending.reset();
}

void confirm_delete_archive(const Signal<bool>& open, const SharedDeleteArchive& cell) {
  open.set_anywhere(false);
  auto locked = cell->lock();
  std::optional<api::ArchiveDeletion> deletion = std::exchange(locked->pending, std::nullopt);
  if (!deletion) return;
  api::delete_archive_task(locked->api, std::move(*deletion),
                           [reload = locked->reload] { context::archive_deleted(reload); });
}

}  // namespace orvel_nuv::components::callbacks
