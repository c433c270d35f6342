#pragma once

// The results of the devices page's server tasks as they are applied on the UI thread; a call
// on another thread posts each write again.

#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/xls_import.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

void selection_cleared(const qelt2::signal::Signal<std::optional<json::Uuid>>& selected);

void import_started(const qelt2::signal::Signal<std::optional<std::string>>& status);
void set_optional_text(const qelt2::signal::Signal<std::optional<std::string>>& signal,
                       std::optional<std::string> text);
// The counts, then the reloaded list when one came.
void import_finished(const qelt2::signal::Signal<std::optional<std::string>>& status,
                     const qelt2::signal::Signal<context::DeviceList>& devices, const models::XlsImportResponse& reply,
                     std::optional<std::vector<models::Device>> reloaded);

}  // namespace orvel_nuv::pages::devices
