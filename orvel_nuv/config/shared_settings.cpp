#include "orvel_nuv/config/shared_settings.h"

#include "qelt2/core/log.h"

namespace orvel_nuv::config {

void update(SharedSettings& shared, const std::function<void(Settings&)>& change) {
  shared.with_lock([&](Settings& settings) {
    change(settings);
    auto& log = qelt2::log::logger("orvel_nuv::config");
    if (auto saved = save(settings, shared.file()))
      log.info("Настройки сохранены");
    else
      log.warn("Ошибка сохранения настроек: {}", saved.error());
  });
}

}  // namespace orvel_nuv::config
