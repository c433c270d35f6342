#include "orvel_nuv/config/config.h"

#include <sys/stat.h>

#include <chrono>

#include <fmt/format.h>

#include "orvel_nuv/config/broken_file.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/config/migration.h"
#include "orvel_nuv/config/paths.h"
#include "orvel_nuv/config/settings_json.h"
#include "qelt2/async_runtime/wall_clock.h"
#include "qelt2/core/atomic_file.h"
#include "qelt2/core/log.h"
#include "qelt2/core/read_file.h"
#include "qelt2/core/utf8.h"

namespace orvel_nuv::config {
namespace {

constexpr std::string_view LOG_TARGET = "orvel_nuv::config::settings";

qelt2::expected<Settings, std::string> parse_file(const std::filesystem::path& path) {
  const auto bytes = qelt2::read_whole_file(path);
  if (!bytes) return qelt2::unexpected("cannot read: " + bytes.error());
  const auto text = std::string(bytes->begin(), bytes->end());
  if (!qelt2::utf8::is_valid(text)) return qelt2::unexpected(std::string("not UTF-8"));
  auto parsed = settings_from_json(text);
  // Only the place: the message may quote a value of the file, which could be a token.
  if (!parsed) return qelt2::unexpected(fmt::format("JSON, line {} column {}", parsed.error().line, parsed.error().column));
  return std::move(*parsed);
}

// Keeps what the user had: the unusable file moves aside before the defaults take over.
Settings defaults_after_broken(const std::filesystem::path& path, const std::string& reason) {
  auto& log = qelt2::log::logger(LOG_TARGET);
  auto kept = keep_broken_file(path, qelt2::async_runtime::wall_clock().now());
  if (kept)
    log.warn("Конфиг не прочитан ({}), сохранён как {}; используются настройки по умолчанию", reason,
             kept->string());
  else
    log.warn("Конфиг не прочитан ({}) и не сохранён отдельно ({}); используются настройки по умолчанию", reason,
             kept.error());
  return Settings{};
}

// Opens the protected tokens in place; gives true when a plain token was found, so that the
// file gets rewritten without it. A token that cannot be opened is dropped: that account
// has to log in again.
bool open_tokens(Settings& settings, KeyStore& keys) {
  auto& log = qelt2::log::logger(LOG_TARGET);
  bool plain = settings.auth_token.has_value();
  std::optional<qelt2::expected<TokenKey, std::string>> key;
  for (auto& server : settings.servers) {
    for (auto& account : server.accounts) {
      auto& token = account.auth_token;
      if (!token) continue;
      if (!is_sealed_token(*token)) {
        plain = true;
        continue;
      }
      if (!key) {
        key = keys.key();
        if (!*key) log.warn("Ключ сохранённых токенов недоступен: {}", key->error());
      }
      token = *key ? open_token(*token, **key) : std::nullopt;
      if (!token) log.warn("Сохранённый токен аккаунта {} не расшифрован, нужен повторный вход", account.username);
    }
  }
  return plain;
}

}  // namespace

ConfigFile default_config_file() { return {config_path(), &default_key_store()}; }

Settings load(const ConfigFile& file) {
  struct stat info{};
  if (::stat(file.path.c_str(), &info) != 0) return Settings{};
  auto parsed = parse_file(file.path);
  if (!parsed) return defaults_after_broken(file.path, parsed.error());

  Settings settings = std::move(*parsed);
  bool had_plain_token = open_tokens(settings, *file.keys);
  bool migrated = migrate_legacy(settings);
  if (migrated || had_plain_token) (void)save(settings, file);  // on failure the next change saves again
  return settings;
}

qelt2::expected<void, std::string> save(const Settings& settings, const ConfigFile& file) {
  std::optional<std::string> failure;
  std::optional<TokenKey> key;
  auto protect = [&](const std::string& token) -> std::string {
    if (!key && !failure) {
      if (auto found = file.keys->key()) key = *found;
      else failure = "cannot protect the saved tokens: " + found.error();
    }
    if (!key) return {};
    auto sealed = seal_token(token, *key);
    if (!sealed) failure = sealed.error();
    return sealed.value_or("");
  };
  std::string text = settings_to_json(settings, protect);
  if (failure) return qelt2::unexpected(*failure);
  return qelt2::write_file_atomically(file.path, text);
}

}  // namespace orvel_nuv::config
