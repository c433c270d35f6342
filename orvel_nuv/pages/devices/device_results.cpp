/*
 * Applies the outcomes of server tasks to the signals the caller passes in, one set_anywhere per
 * write, and keeps no state of its own.
 */
#include "orvel_nuv/pages/devices/device_results.h"

#include <memory>
#include <utility>

#include "orvel_nuv/api/device_calls.h"

namespace orvel_nuv::pages::devices {

void selection_cleared(const qelt2::signal::Signal<std::optional<json::Uuid>>& selected) {
  selected.set_anywhere(std::nullopt);
}

void import_started(const qelt2::signal::Signal<std::optional<std::string>>& status) {
  status.set_anywhere("Импорт...");
}

void set_optional_text(const qelt2::signal::Signal<std::optional<std::string>>& signal,
                       std::optional<std::string> text) {
  signal.set_anywhere(std::move(text));
}

void import_finished(const qelt2::signal::Signal<std::optional<std::string>>& status,
                     const qelt2::signal::Signal<context::DeviceList>& devices, const models::XlsImportResponse& reply,
                     std::optional<std::vector<models::Device>> reloaded) {
  status.set_anywhere(api::import_summary_text(reply));
  // When no list came, the signal keeps its devices and only the status changes. Otherwise a new
  // shared list takes over, and holders of the old pointer still have the old one.
  if (reloaded) devices.set_anywhere(std::make_shared<const std::vector<models::Device>>(std::move(*reloaded)));
}

}  // namespace orvel_nuv::pages::devices
