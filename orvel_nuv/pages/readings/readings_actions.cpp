/*
 * Builds the page's shared actions as closures over its signals, so each click works on the table,
 * device and language of that moment. Exports and printing first pass through one check that
 * gathers their input or tells the user what is missing; they then hand it to the report tasks
 * together with the notice signal. Opening the preview only sets a flag and needs no loaded data.
 */
#include "orvel_nuv/pages/readings/readings_actions.h"

#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/export_notice.h"
#include "orvel_nuv/pages/readings/file_name.h"
#include "orvel_nuv/reports/export_task.h"
#include "orvel_nuv/reports/print_task.h"
#include "orvel_nuv/pages/readings/readings_report_info.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::pages::readings {

namespace {

// What every output needs: the loaded table and the header of the chosen device. Tells the
// user what is missing and answers none.
struct OutputInput {
  // Shared with the page, so the task's table stays alive if the page loads another meanwhile.
  std::shared_ptr<const ReadingsData> data;
  reports::ReadingsReportInfo info;
  i18n::Language language;
};

// The table is checked before the device, so when both are missing the user is told only about the
// data.
std::optional<OutputInput> output_input(const ReadingsState& state, const ReadingsDataSignal& data,
                                        const context::AppCtx& app) {
  const i18n::Language language = app.language.get_untracked();
  auto table = data.get_untracked();
  if (!table) {
    reports::log_export_result(app.notice, language, "readings.no_data", context::NoticeKind::Error);
    return std::nullopt;
  }
  auto info = readings_report_info(state, app.devices, app.language);
  if (!info) {
    reports::log_export_result(app.notice, language, "readings.select_device", context::NoticeKind::Error);
    return std::nullopt;
  }
  return OutputInput{std::move(table), std::move(*info), language};
}

ReadingsAction export_action(const ReadingsState& state, const ReadingsDataSignal& data, const context::AppCtx& app,
                             reports::ExportFormat format, const platform::PortalBus& portal) {
  // Captured by value, because the action may be called long after the references passed in here
  // are gone.
  return std::make_shared<const std::function<void()>>([state, data, app, format, portal] {
    auto input = output_input(state, data, app);
    if (!input) return;
    // Must come before the call below, which moves `info` away.
    std::string file_name = export_file_name(input->info.device_name, input->info.period, format);
    reports::export_readings_task(
        {std::move(input->data), std::move(input->info), format, input->language, std::move(file_name), portal},
        app.notice);
  });
}

ReadingsAction print_action(const ReadingsState& state, const ReadingsDataSignal& data, const context::AppCtx& app,
                            const platform::PortalBus& portal) {
  // Same input check as the exports, but printing needs neither a format nor a file name.
  return std::make_shared<const std::function<void()>>([state, data, app, portal] {
    auto input = output_input(state, data, app);
    if (!input) return;
    reports::print_readings_task({std::move(input->data), std::move(input->info), input->language, portal}, app.notice);
  });
}

}  // namespace

// The three exports differ only in the format bound here; they and printing each keep a copy of
// `portal`.
ReadingsActions make_readings_actions(const ReadingsState& state, const ReadingsDataSignal& data,
                                      const context::AppCtx& app, platform::PortalBus portal) {
  return ReadingsActions{
      .export_excel = export_action(state, data, app, reports::ExportFormat::Excel, portal),
      .export_pdf = export_action(state, data, app, reports::ExportFormat::Pdf, portal),
      .export_csv = export_action(state, data, app, reports::ExportFormat::Csv, portal),
      .print = print_action(state, data, app, portal),
      .open_preview =
          std::make_shared<const std::function<void()>>([open = state.print_preview_open] { open.set(true); }),
  };
}

}  // namespace orvel_nuv::pages::readings
