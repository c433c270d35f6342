#include "orvel_nuv/config/shared_settings.h"

#include "qelt2/core/log.h"

namespace orvel_nuv::config {

qelt2::expected<void, std::string> update(SharedSettings& shared, const std::function<void(Settings&)>& change) {
  return shared.with_lock([&](Settings& settings) {
    change(settings);
    auto& log = qelt2::log::logger("orvel_nuv::config");
    auto saved = save(settings, shared.file());
    if (saved)
      log.info("Настройки сохранены");
    else
      log.warn("Ошибка сохранения настроек: {}", saved.error());
    return saved;
  });
}

}  // namespace orvel_nuv::config
