#pragma once

// The page's five shared actions (three exports, print, open the preview), which the toolbar's
// buttons call, and the routine that tells how an export or print went.

#include <functional>
#include <memory>
#include <string_view>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/readings/readings_data.h"
#include "orvel_nuv/reports/export_format.h"
#include "orvel_nuv/pages/readings/readings_state.h"
#include "orvel_nuv/platform/file_dialog.h"

namespace orvel_nuv::pages::readings {

using ReadingsAction = std::shared_ptr<const std::function<void()>>;

struct ReadingsActions {
  ReadingsAction export_excel;
  ReadingsAction export_pdf;
  ReadingsAction export_csv;
  ReadingsAction print;
  ReadingsAction open_preview;
};

using ReadingsDataSignal = qelt2::signal::Signal<std::shared_ptr<const ReadingsData>>;

// Created once per page build; they read the signals without subscribing when called. The
// exports ask the save dialog, and printing the desktop, on `portal`.
ReadingsActions make_readings_actions(const ReadingsState& state, const ReadingsDataSignal& data,
                                      const context::AppCtx& app, platform::PortalBus portal = {});

}  // namespace orvel_nuv::pages::readings
