#pragma once

// The GLib, GObject and GIO calls of the tray, the desktop portal and the Secret Service,
// loaded at their first use: linking them would make every start of the program load them
// before the first frame, which none of them draws. The headers serve for types only.

#include <gio/gio.h>

#include <string>

#include "qelt2/core/expected.h"

namespace qelt2 {

struct GlibApi {
  // GLib
  decltype(&g_free) free;
  decltype(&g_strndup) strndup;
  decltype(&g_error_free) error_free;
  decltype(&g_error_matches) error_matches;
  decltype(&g_utf8_validate) utf8_validate;
  decltype(&g_filename_from_uri) filename_from_uri;
  decltype(&g_filename_to_uri) filename_to_uri;
  decltype(&g_get_user_runtime_dir) get_user_runtime_dir;
  decltype(&g_mkdir_with_parents) mkdir_with_parents;
  decltype(&g_main_context_new) main_context_new;
  decltype(&g_main_context_push_thread_default) main_context_push_thread_default;
  decltype(&g_main_context_pop_thread_default) main_context_pop_thread_default;
  decltype(&g_main_context_iteration) main_context_iteration;
  decltype(&g_main_context_unref) main_context_unref;
  decltype(&g_idle_add_full) idle_add_full;
  decltype(&g_timeout_add_seconds) timeout_add_seconds;
  decltype(&g_timeout_source_new) timeout_source_new;
  decltype(&g_source_set_callback) source_set_callback;
  decltype(&g_source_attach) source_attach;
  decltype(&g_source_destroy) source_destroy;
  decltype(&g_source_unref) source_unref;
  decltype(&g_source_remove) source_remove;
  // What `G_VARIANT_TYPE` calls.
  decltype(&g_variant_type_checked_) variant_type;
  decltype(&g_variant_new) variant_new;
  decltype(&g_variant_new_string) variant_new_string;
  decltype(&g_variant_get) variant_get;
  decltype(&g_variant_lookup) variant_lookup;
  decltype(&g_variant_unref) variant_unref;
  decltype(&g_variant_builder_init) variant_builder_init;
  decltype(&g_variant_builder_add) variant_builder_add;
  decltype(&g_variant_builder_end) variant_builder_end;
  // GObject
  decltype(&g_object_get) object_get;
  decltype(&g_object_ref_sink) object_ref_sink;
  decltype(&g_object_unref) object_unref;
  decltype(&g_signal_connect_data) signal_connect_data;
  // GIO; the quarks are what `G_IO_ERROR` and `G_DBUS_ERROR` call.
  decltype(&g_io_error_quark) io_error_quark;
  decltype(&g_dbus_error_quark) dbus_error_quark;
  decltype(&g_cancellable_new) cancellable_new;
  decltype(&g_cancellable_cancel) cancellable_cancel;
  decltype(&g_bus_get_sync) bus_get_sync;
  decltype(&g_dbus_connection_new_for_address_sync) dbus_connection_new_for_address_sync;
  decltype(&g_dbus_connection_get_unique_name) dbus_connection_get_unique_name;
  decltype(&g_dbus_connection_call_sync) dbus_connection_call_sync;
  decltype(&g_dbus_connection_is_closed) dbus_connection_is_closed;
  decltype(&g_dbus_connection_signal_subscribe) dbus_connection_signal_subscribe;
  decltype(&g_dbus_connection_signal_unsubscribe) dbus_connection_signal_unsubscribe;
  decltype(&g_app_info_launch_default_for_uri) app_info_launch_default_for_uri;
};

// GIO with the GObject and GLib it needs, loaded once and kept for the process; the reason when
// it cannot be loaded.
expected<const GlibApi*, std::string> load_glib();

// The loaded library; only for code that runs once `load_glib` succeeded.
const GlibApi& glib();

}  // namespace qelt2
