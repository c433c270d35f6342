/*
 * Turns the results of background work into changes of the window's signals. A startup check, a
 * preload and an account reload each store their lists through set_loaded, then give the live
 * listener the new device ids and signals, and lastly report their outcome for the status bar. The
 * periodic refresh and the ping only update signals and leave the listener alone. The handlers own
 * copies of the contexts, which share state with the originals, but hold the listener slot by
 * reference, so the slot must outlive them.
 */
#include "orvel_nuv/context/data_results.h"

#include <string>
#include <string_view>
#include <utility>

#include "orvel_nuv/api/auth_tasks.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::context {

namespace {

// Whether a load replaces the recent readings or leaves those already shown.
enum class Recent { Set, Keep };

constexpr std::string_view LOG_TARGET = "orvel_nuv";

// What the login page says after the server refused the session's token.
constexpr std::string_view SESSION_REFUSED_KEY = "auth.error.token_expired";

// Sets the lists of a load and the scheduler configuration when one came; the ids of the
// devices, for the live listener.
std::vector<json::Uuid> set_loaded(const AppCtx& ctx, api::LoadedData& data, Recent recent) {
  // Taken first, because the next line moves the devices out of data.
  auto device_ids = data.device_ids();
  ctx.devices.set(models::share_list(std::move(data.devices)));
  ctx.facilities.set(models::share_list(std::move(data.facilities)));
  ctx.schedules.set(std::move(data.schedules));
  if (recent == Recent::Set) ctx.recent_readings.set(std::move(data.recent_readings));
  // A load without a configuration leaves the earlier one and its loaded flag as they are.
  if (data.scheduler_config) {
    ctx.scheduler_config.set(std::move(*data.scheduler_config));
    ctx.scheduler_config_loaded.set(true);
  }
  return device_ids;
}

}  // namespace

api::LiveSignals live_signals(const AppCtx& ctx, const api::AuthCtx& auth) {
  // Filled by position, so the order must match the fields of api::LiveSignals. The callback holds
  // its own copies of both contexts and stays valid after this function returns.
  return {ctx.recent_readings,    ctx.devices,           ctx.scheduler_journal,
          ctx.reading_statuses,   ctx.background_failure, ctx.server_status,
          [ctx, auth] { end_refused_session(ctx, auth); }};
}

void end_refused_session(const AppCtx& ctx, const api::AuthCtx& auth) {
  // Names the account by the ids active at this moment, so a call after a switch of account would
  // concern the new one.
  api::forget_refused_token(auth.api, ctx.active_server_id.get_untracked(), ctx.active_account_id.get_untracked(),
                            ctx.settings);
  auth.current_user.set(std::nullopt);
  auth.auth_error.set(std::string(SESSION_REFUSED_KEY));
}

api::StartupHandler startup_sync_applied(AppCtx ctx, api::AuthCtx auth, api::LiveListenerSlot& listener) {
  return [ctx = std::move(ctx), auth = std::move(auth), &listener](api::ApiResult<api::StartupData> result) {
    // A failed check changes neither the user nor the lists, and the listener is not replaced.
    if (!result) {
      // The text is made before the error is moved away below, as both the log and the status bar
      // need it.
      const std::string error = result.error().to_string();
      qelt2::log::logger(LOG_TARGET).warn("Проверка сохранённого токена не удалась: {}", error);
      auth.session_check_failure.set(std::move(result.error()));
      api::report_outcome(ctx.background_failure, api::BackgroundTask::StartupSync, error);
      return;
    }
    // Clears the failure of an earlier check.
    auth.session_check_failure.set(std::nullopt);
    api::StartupData& loaded = *result;
    auth.current_user.set(std::move(loaded.session));
    ctx.reading_statuses.set(std::move(loaded.reading_statuses));
    // The lists are set while the arguments are worked out, so they are in place before the new
    // listener is.
    listener.replace(auth.api, set_loaded(ctx, loaded.data, Recent::Set), live_signals(ctx, auth));
    // The session may be good while the data load has an error of its own; the user stays signed
    // in and the error is reported. set_loaded does not touch this field.
    api::report_outcome(ctx.background_failure, api::BackgroundTask::StartupSync, std::move(loaded.data.error));
  };
}

void start_startup_sync(const AppCtx& ctx, const api::AuthCtx& auth) {
  qelt2::log::logger(LOG_TARGET).info("Валидация сохранённого токена...");
  api::startup_sync_task(auth.api, ctx.active_server_id.get_untracked(), ctx.active_account_id.get_untracked(),
                         ctx.settings, startup_sync_applied(ctx, auth));
}

api::LoadedHandler preload_applied(AppCtx ctx, api::AuthCtx auth, api::LiveListenerSlot& listener) {
  return [ctx = std::move(ctx), auth = std::move(auth), &listener](api::LoadedData data) {
    listener.replace(auth.api, set_loaded(ctx, data, Recent::Set), live_signals(ctx, auth));
    api::report_outcome(ctx.background_failure, api::BackgroundTask::Preload, std::move(data.error));
  };
}

api::LoadedHandler data_reloaded(AppCtx ctx, api::AuthCtx auth, api::LiveListenerSlot& listener) {
  return [ctx = std::move(ctx), auth = std::move(auth), &listener](api::LoadedData data) {
    // Unlike the preload, a reload does not write the recent readings, even if data carries some.
    listener.replace(auth.api, set_loaded(ctx, data, Recent::Keep), live_signals(ctx, auth));
    api::report_outcome(ctx.background_failure, api::BackgroundTask::AccountReload, std::move(data.error));
  };
}

std::function<void(std::vector<models::Device>)> device_list_applied(AppCtx ctx) {
  // Replaces the devices only; the listener keeps the ids it was last given.
  return [ctx = std::move(ctx)](std::vector<models::Device> devices) {
    ctx.devices.set(models::share_list(std::move(devices)));
  };
}

api::RefreshHandlers refresh_applied(AppCtx ctx) {
  // Also filled by position: devices, readings, then the outcome, where an absent error is passed
  // on as well.
  return {device_list_applied(ctx),
          [ctx](std::vector<models::Reading> readings) { ctx.recent_readings.set(std::move(readings)); },
          [ctx](std::optional<std::string> error) {
            api::report_outcome(ctx.background_failure, api::BackgroundTask::Refresh, std::move(error));
          }};
}

api::PingHandler server_status_applied(AppCtx ctx) {
  return [ctx = std::move(ctx)](bool online) { ctx.server_status.set(api::status_of_ping(online)); };
}

}  // namespace orvel_nuv::context
