#include "qelt2/app/tray/appindicator.h"

#include "qelt2/core/dynamic_library.h"

namespace qelt2::app::tray {

namespace {

expected<AppIndicatorApi, std::string> open_library() {
  auto library = DynamicLibrary::open({"libayatana-appindicator3.so.1", "libappindicator3.so.1"});
  if (!library) return unexpected("no app indicator library: " + library.error());
  AppIndicatorApi api{};
  if (library->resolve("app_indicator_new", api.create) && library->resolve("app_indicator_set_status", api.set_status) &&
      library->resolve("app_indicator_set_menu", api.set_menu) &&
      library->resolve("app_indicator_set_icon_theme_path", api.set_icon_theme_path) &&
      library->resolve("app_indicator_set_icon_full", api.set_icon_full) &&
      library->resolve("app_indicator_set_title", api.set_title)) {
    return api;
  }
  return unexpected(std::string("no app indicator library: missing symbols"));
}

}  // namespace

expected<const AppIndicatorApi*, std::string> load_appindicator() {
  return load_once<AppIndicatorApi, open_library>();
}

}  // namespace qelt2::app::tray
