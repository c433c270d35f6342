#pragma once

// The two gdk-pixbuf calls that write the tray's icon as a PNG, loaded when the icon is first
// written: linking gdk-pixbuf would make every start of the program load it.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

#include "qelt2/core/expected.h"

namespace qelt2::app::tray {

struct PixbufApi {
  decltype(&gdk_pixbuf_new_from_data) new_from_data;
  decltype(&gdk_pixbuf_save_to_buffer) save_to_buffer;
};

// gdk-pixbuf, loaded once and kept for the process.
expected<const PixbufApi*, std::string> load_pixbuf();

}  // namespace qelt2::app::tray
