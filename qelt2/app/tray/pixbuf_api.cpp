#include "qelt2/app/tray/pixbuf_api.h"

#include "qelt2/core/dynamic_library.h"

namespace qelt2::app::tray {

namespace {

expected<PixbufApi, std::string> open_pixbuf() {
  auto library = DynamicLibrary::open({"libgdk_pixbuf-2.0.so.0"});
  if (!library) return unexpected("gdk-pixbuf unavailable: " + library.error());
  PixbufApi api{};
  const DynamicLibrary& l = *library;
  if (l.resolve("gdk_pixbuf_new_from_data", api.new_from_data) &&
      l.resolve("gdk_pixbuf_save_to_buffer", api.save_to_buffer)) {
    return api;
  }
  return unexpected(std::string("gdk-pixbuf unavailable: missing symbols"));
}

}  // namespace

expected<const PixbufApi*, std::string> load_pixbuf() { return load_once<PixbufApi, open_pixbuf>(); }

}  // namespace qelt2::app::tray
