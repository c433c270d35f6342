#include "qelt2/app/tray/appindicator.h"

#include <dlfcn.h>

namespace qelt2::app::tray {

namespace {

constexpr const char* kLibraries[] = {"libayatana-appindicator3.so.1", "libappindicator3.so.1"};

template <typename F>
bool resolve(void* library, const char* name, F& slot) {
  slot = reinterpret_cast<F>(::dlsym(library, name));
  return slot != nullptr;
}

expected<AppIndicatorApi, std::string> open_library() {
  std::string errors;
  for (const char* name : kLibraries) {
    // Never closed: the library registers GObject types that cannot be unloaded.
    void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      errors += (errors.empty() ? "" : "; ") + std::string(::dlerror());
      continue;
    }
    AppIndicatorApi api{};
    if (resolve(library, "app_indicator_new", api.create) &&
        resolve(library, "app_indicator_set_status", api.set_status) &&
        resolve(library, "app_indicator_set_menu", api.set_menu) &&
        resolve(library, "app_indicator_set_icon_theme_path", api.set_icon_theme_path) &&
        resolve(library, "app_indicator_set_icon_full", api.set_icon_full) &&
        resolve(library, "app_indicator_set_title", api.set_title)) {
      return api;
    }
    errors += (errors.empty() ? "" : "; ") + std::string(name) + ": missing symbols";
  }
  return unexpected("no app indicator library: " + errors);
}

}  // namespace

expected<const AppIndicatorApi*, std::string> load_appindicator() {
  static const expected<AppIndicatorApi, std::string> loaded = open_library();
  if (!loaded) return unexpected(loaded.error());
  return &*loaded;
}

}  // namespace qelt2::app::tray
