/*
 * Fills a table of GTK 3 function pointers by symbol name, so that tray code calls GTK through
 * `gtk()` without linking it.
 */
#include "qelt2/app/tray/gtk_api.h"

#include "qelt2/core/dynamic_library.h"

namespace qelt2::app::tray {

namespace {

expected<GtkApi, std::string> open_gtk() {
  return open_table<GtkApi>("GTK unavailable", {"libgtk-3.so.0"}, [](const DynamicLibrary& l, GtkApi& api) {
    // Keep each string in step with its field: the field's type comes from the GTK headers, but
    // the compiler can't check that the name matches it.
    return l.resolve("gtk_disable_setlocale", api.disable_setlocale) &&
           l.resolve("gtk_init_with_args", api.init_with_args) && l.resolve("gtk_main", api.main) &&
           l.resolve("gtk_main_level", api.main_level) && l.resolve("gtk_main_quit", api.main_quit) &&
           l.resolve("gtk_menu_new", api.menu_new) &&
           l.resolve("gtk_menu_item_new_with_label", api.menu_item_new_with_label) &&
           l.resolve("gtk_separator_menu_item_new", api.separator_menu_item_new) &&
           l.resolve("gtk_menu_shell_append", api.menu_shell_append) && l.resolve("gtk_widget_show", api.widget_show) &&
           l.resolve("gtk_widget_destroy", api.widget_destroy);
  });
}

}  // namespace

expected<const GtkApi*, std::string> load_gtk() { return load_once<GtkApi, open_gtk>(); }

// The first `*` unwraps the expected, the second the pointer in it; neither tests for a failed
// load.
const GtkApi& gtk() { return **load_gtk(); }

}  // namespace qelt2::app::tray
