#include "orvel_nuv/pages/settings/appearance/settings_save.h"

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/notice.h"

namespace orvel_nuv::pages::appearance {

bool save_settings(const context::AppCtx& app, const std::function<void(config::Settings&)>& change) {
  const auto saved = config::update(*app.settings, change);
  if (!saved) context::show_notice(app.notice, context::NoticeKind::Error, "settings.save_failed", saved.error());
  return saved.has_value();
}

void refresh_saved_themes(const context::AppCtx& app) {
  app.saved_themes.set_anywhere(app.settings->with_lock([](const config::Settings& s) { return s.saved_themes; }));
}

}  // namespace orvel_nuv::pages::appearance
