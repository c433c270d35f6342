/*
 * Passes each changed record to the writer, using handed_ to recognise changes that alter nothing.
 */
#include "orvel_nuv/config/shared_settings.h"

namespace orvel_nuv::config {

SharedSettings::SharedSettings(Settings initial, ConfigFile file, SettingsWriter::Save save,
                               std::chrono::milliseconds retry_pause)
    : value_(std::move(initial)),
      file_(std::move(file)),
      handed_(value_),
      writer_(save ? std::move(save) : [file = file_](const Settings& settings) { return config::save(settings, file); },
              retry_pause) {}

void SharedSettings::save_if_changed(const Settings& settings, SaveReport report) {
  // While saves fail, an equal record is handed over again, which brings an immediate new attempt.
  // The shortcut's report runs on the calling thread under the settings lock.
  if (settings == handed_ && !writer_.failing()) {
    if (report) report({});
    return;
  }
  handed_ = settings;
  writer_.write(settings, std::move(report));
}

void SharedSettings::report_failures_to(std::function<void(const std::string&)> on_failure) {
  writer_.report_failures_to(std::move(on_failure));
}

void update(SharedSettings& shared, const std::function<void(Settings&)>& change, SaveReport report) {
  shared.with_lock([&](Settings& settings) {
    change(settings);
    shared.save_if_changed(settings, std::move(report));
  });
}

}  // namespace orvel_nuv::config
