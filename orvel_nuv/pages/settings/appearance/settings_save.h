#pragma once

// A change of the configuration that the appearance page makes, saved at once.

#include <functional>

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/config/settings_writer.h"
#include "orvel_nuv/context/app_ctx.h"

namespace orvel_nuv::pages::settings {

// A failed save is shown by the store; the change stays in memory for the next save.
void save_settings(const context::AppCtx& app, const std::function<void(config::Settings&)>& change,
                   config::SaveReport report = {});

// Mirrors the stored saved themes into their signal.
void refresh_saved_themes(const context::AppCtx& app);

}  // namespace orvel_nuv::pages::settings
