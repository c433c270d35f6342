/*
 * Looks up the two gdk-pixbuf calls by name at run time and offers them as one table through
 * `load_pixbuf`.
 */
#include "qelt2/app/tray/pixbuf_api.h"

#include "qelt2/core/dynamic_library.h"

namespace qelt2::app::tray {

namespace {

expected<PixbufApi, std::string> open_pixbuf() {
  return open_table<PixbufApi>("gdk-pixbuf unavailable", {"libgdk_pixbuf-2.0.so.0"},
                               [](const DynamicLibrary& l, PixbufApi& api) {
                                 // Both symbols are required: if the first is missing, `&&` skips
                                 // the second lookup and the result is false.
                                 return l.resolve("gdk_pixbuf_new_from_data", api.new_from_data) &&
                                        l.resolve("gdk_pixbuf_save_to_buffer", api.save_to_buffer);
                               });
}

}  // namespace

expected<const PixbufApi*, std::string> load_pixbuf() { return load_once<PixbufApi, open_pixbuf>(); }

}  // namespace qelt2::app::tray
