/*
 * Fills a table of function pointers from the GIO library at run time, so the program can start
 * without it and report why it is unavailable. The table is built once on first use and kept for
 * the process, and so is a failure, which is not retried. Callers first ask load_glib whether the
 * table exists and afterwards use glib() for direct access.
 */
#include "qelt2/core/glib_api.h"

#include "qelt2/core/dynamic_library.h"

namespace qelt2 {

namespace {

expected<GlibApi, std::string> open_glib() {
  // GIO's handle also finds the symbols of the GObject and GLib it depends on.
  auto library = DynamicLibrary::open({"libgio-2.0.so.0"});
  if (!library) return unexpected("GIO unavailable: " + library.error());
  // Starts with every slot null.
  GlibApi api{};
  const DynamicLibrary& l = *library;
  std::string missing;
  // The slot's type supplies the cast for each symbol. Lookups go on after a miss, but only the
  // first missing name is kept for the message.
  auto take = [&](const char* symbol, auto& slot) {
    if (!l.resolve(symbol, slot) && missing.empty()) missing = symbol;
  };
  take("g_free", api.free);
  take("g_strndup", api.strndup);
  take("g_error_free", api.error_free);
  take("g_error_matches", api.error_matches);
  take("g_utf8_validate", api.utf8_validate);
  take("g_filename_from_uri", api.filename_from_uri);
  take("g_filename_to_uri", api.filename_to_uri);
  take("g_get_user_runtime_dir", api.get_user_runtime_dir);
  take("g_mkdir_with_parents", api.mkdir_with_parents);
  take("g_main_context_new", api.main_context_new);
  take("g_main_context_push_thread_default", api.main_context_push_thread_default);
  take("g_main_context_pop_thread_default", api.main_context_pop_thread_default);
  take("g_main_context_iteration", api.main_context_iteration);
  take("g_main_context_unref", api.main_context_unref);
  take("g_idle_add_full", api.idle_add_full);
  take("g_timeout_add_seconds", api.timeout_add_seconds);
  take("g_timeout_source_new", api.timeout_source_new);
  take("g_source_set_callback", api.source_set_callback);
  take("g_source_attach", api.source_attach);
  take("g_source_destroy", api.source_destroy);
  take("g_source_unref", api.source_unref);
  take("g_source_remove", api.source_remove);
  // The function behind the G_VARIANT_TYPE macro, which as a macro has no symbol to look up.
  take("g_variant_type_checked_", api.variant_type);
  take("g_variant_new", api.variant_new);
  take("g_variant_new_string", api.variant_new_string);
  take("g_variant_get", api.variant_get);
  take("g_variant_lookup", api.variant_lookup);
  take("g_variant_unref", api.variant_unref);
  take("g_variant_builder_init", api.variant_builder_init);
  take("g_variant_builder_add", api.variant_builder_add);
  take("g_variant_builder_end", api.variant_builder_end);
  take("g_object_get", api.object_get);
  take("g_object_ref_sink", api.object_ref_sink);
  take("g_object_unref", api.object_unref);
  take("g_signal_connect_data", api.signal_connect_data);
  take("g_io_error_quark", api.io_error_quark);
  take("g_dbus_error_quark", api.dbus_error_quark);
  take("g_cancellable_new", api.cancellable_new);
  take("g_cancellable_cancel", api.cancellable_cancel);
  take("g_bus_get_sync", api.bus_get_sync);
  take("g_dbus_connection_new_for_address_sync", api.dbus_connection_new_for_address_sync);
  take("g_dbus_connection_get_unique_name", api.dbus_connection_get_unique_name);
  take("g_dbus_connection_call_sync", api.dbus_connection_call_sync);
  take("g_dbus_connection_is_closed", api.dbus_connection_is_closed);
  take("g_dbus_connection_signal_subscribe", api.dbus_connection_signal_subscribe);
  take("g_dbus_connection_signal_unsubscribe", api.dbus_connection_signal_unsubscribe);
  take("g_app_info_launch_default_for_uri", api.app_info_launch_default_for_uri);
  // One missing symbol rejects the whole table, so users of a loaded table need not test single
  // slots for null.
  if (!missing.empty()) return unexpected("GIO unavailable: missing " + missing);
  // The pointers stay valid after `library` goes out of scope, because DynamicLibrary does not
  // close its handle.
  return api;
}

}  // namespace

expected<const GlibApi*, std::string> load_glib() { return load_once<GlibApi, open_glib>(); }

// Requires that load_glib succeeded. The first * takes the pointer out of the result and the
// second reaches the table, which outlives the temporary result, so the returned reference stays
// valid.
const GlibApi& glib() { return **load_glib(); }

}  // namespace qelt2
