#pragma once

// The few GTK calls the tray makes, loaded with GTK when the tray starts: linking GTK would
// make every start of the program load it and its many libraries before the first frame.

#include <gtk/gtk.h>

#include <string>

#include "qelt2/core/expected.h"

namespace qelt2::app::tray {

struct GtkApi {
  decltype(&gtk_disable_setlocale) disable_setlocale;
  decltype(&gtk_init_with_args) init_with_args;
  decltype(&gtk_main) main;
  decltype(&gtk_main_level) main_level;
  decltype(&gtk_main_quit) main_quit;
  decltype(&gtk_menu_new) menu_new;
  decltype(&gtk_menu_item_new_with_label) menu_item_new_with_label;
  decltype(&gtk_separator_menu_item_new) separator_menu_item_new;
  decltype(&gtk_menu_shell_append) menu_shell_append;
  decltype(&gtk_widget_show) widget_show;
  decltype(&gtk_widget_destroy) widget_destroy;
};

// GTK 3, loaded once and kept for the process.
expected<const GtkApi*, std::string> load_gtk();

// The loaded library; only for code that runs once `load_gtk` succeeded.
const GtkApi& gtk();

}  // namespace qelt2::app::tray
