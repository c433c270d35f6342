#include "orvel_nuv/config/secret_service.h"

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "orvel_nuv/config/openssl_api.h"
#include "orvel_nuv/config/secret_api.h"
#include "qelt2/core/glib_api.h"

namespace orvel_nuv::config {
namespace {

const SecretSchema* key_schema() {
  static const SecretSchema schema = [] {
    SecretSchema made{};
    made.name = "org.orvelnuv.TokenKey";
    made.flags = SECRET_SCHEMA_NONE;
    made.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  return &schema;
}
constexpr const char* PURPOSE = "saved-account-tokens";

// Cancels a blocking GLib call that has not returned after `wait`, so that a Secret Service
// that hangs or shows an unlock prompt nobody answers cannot stall the program.
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds wait) : cancellable_(qelt2::glib().cancellable_new()) {
    watchdog_ = std::thread([this, wait] {
      std::unique_lock lock(mutex_);
      if (!done_cv_.wait_for(lock, wait, [this] { return done_; })) qelt2::glib().cancellable_cancel(cancellable_);
    });
  }
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_one();
    watchdog_.join();
    qelt2::glib().object_unref(cancellable_);
  }
  GCancellable* cancellable() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread watchdog_;
};

std::string take_error(GError* error) {
  std::string text = error ? error->message : "unknown error";
  if (error) qelt2::glib().error_free(error);
  return text;
}

// GIO would otherwise try to autolaunch a bus, which may start processes or wait.
bool session_bus_configured() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

std::string encode_key(const TokenKey& key) {
  std::string out(4 * ((key.size() + 2) / 3), '\0');
  openssl().evp_encode_block(reinterpret_cast<unsigned char*>(out.data()), key.data(), static_cast<int>(key.size()));
  return out;
}

std::optional<TokenKey> decode_key(std::string_view text) {
  unsigned char decoded[48];
  if (text.size() != 44) return std::nullopt;
  if (openssl().evp_decode_block(decoded, reinterpret_cast<const unsigned char*>(text.data()), 44) != 33)
    return std::nullopt;
  TokenKey key{};
  std::copy(decoded, decoded + key.size(), key.begin());
  return key;
}

// A bus that was reached but did not answer in time may hold the key: that is not "absent".
SecretServicePresence failed_presence(GError* error) {
  const qelt2::GlibApi& g = qelt2::glib();
  const GQuark io = g.io_error_quark();
  const GQuark dbus = g.dbus_error_quark();
  bool late = g.error_matches(error, io, G_IO_ERROR_CANCELLED) || g.error_matches(error, io, G_IO_ERROR_TIMED_OUT) ||
              g.error_matches(error, dbus, G_DBUS_ERROR_TIMEOUT) ||
              g.error_matches(error, dbus, G_DBUS_ERROR_TIMED_OUT) ||
              g.error_matches(error, dbus, G_DBUS_ERROR_NO_REPLY);
  take_error(error);
  return late ? SecretServicePresence::Silent : SecretServicePresence::Absent;
}

}  // namespace

SecretServicePresence secret_service_presence(std::chrono::milliseconds wait) {
  // Without GIO no bus can be reached, as without a bus.
  if (!session_bus_configured() || !qelt2::load_glib()) return SecretServicePresence::Absent;
  const qelt2::GlibApi& g = qelt2::glib();
  Deadline deadline(wait);
  GError* error = nullptr;
  GDBusConnection* bus = g.bus_get_sync(G_BUS_TYPE_SESSION, deadline.cancellable(), &error);
  if (!bus) return failed_presence(error);
  GVariant* reply = g.dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g.variant_new("(s)", "org.freedesktop.secrets"), g.variant_type("(b)"), G_DBUS_CALL_FLAGS_NONE,
      static_cast<int>(wait.count()), deadline.cancellable(), &error);
  g.object_unref(bus);
  if (!reply) return failed_presence(error);
  gboolean owned = FALSE;
  g.variant_get(reply, "(b)", &owned);
  g.variant_unref(reply);
  return owned ? SecretServicePresence::Present : SecretServicePresence::Absent;
}

qelt2::expected<TokenKey, std::string> secret_service_key(std::chrono::milliseconds wait) {
  if (auto loaded = load_openssl(); !loaded) return qelt2::unexpected(loaded.error());
  auto secret = load_secret();
  if (!secret) return qelt2::unexpected(secret.error());
  if (auto loaded = qelt2::load_glib(); !loaded) return qelt2::unexpected(loaded.error());
  GError* error = nullptr;
  gchar* stored = nullptr;
  {
    Deadline deadline(wait);
    stored = (*secret)->password_lookup_sync(key_schema(), deadline.cancellable(), &error, "purpose", PURPOSE, nullptr);
  }
  if (error) return qelt2::unexpected(take_error(error));
  if (stored) {
    auto key = decode_key(stored);
    (*secret)->password_free(stored);
    if (key) return *key;
    return qelt2::unexpected(std::string("the stored token key is damaged"));
  }

  auto key = make_token_key();
  if (!key) return key;
  auto encoded = encode_key(*key);
  gboolean saved = FALSE;
  {
    Deadline deadline(wait);
    saved =
        (*secret)->password_store_sync(key_schema(), SECRET_COLLECTION_DEFAULT, "orvel-nuv token key", encoded.c_str(),
                                       deadline.cancellable(), &error, "purpose", PURPOSE, nullptr);
  }
  if (!saved) return qelt2::unexpected(take_error(error));
  return key;
}

qelt2::expected<void, std::string> forget_secret_service_key(std::chrono::milliseconds wait) {
  auto secret = load_secret();
  if (!secret) return qelt2::unexpected(secret.error());
  if (auto loaded = qelt2::load_glib(); !loaded) return qelt2::unexpected(loaded.error());
  GError* error = nullptr;
  {
    Deadline deadline(wait);
    (*secret)->password_clear_sync(key_schema(), deadline.cancellable(), &error, "purpose", PURPOSE, nullptr);
  }
  if (error) return qelt2::unexpected(take_error(error));
  return {};
}

}  // namespace orvel_nuv::config
