#include "orvel_nuv/config/config.h"

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "orvel_nuv/config/address_credentials.h"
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

// A config file is small; anything larger is damaged (or a device).
constexpr std::size_t MAX_CONFIG_BYTES = 4u << 20;
// A temporary file of a save older than this belongs to a save that was killed.
constexpr int MAX_LINK_HOPS = 40;

// The file that a save replaces: the target of a link (followed hop by hop), so that a
// linked config stays linked and its target gets the new content.
std::filesystem::path save_target(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  std::error_code error;
  for (int hop = 0; hop < MAX_LINK_HOPS && std::filesystem::is_symlink(target, error); ++hop) {
    auto next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

struct Parsed {
  Settings settings;
  // Fields that did not fit and took their defaults; the file is still kept aside.
  std::vector<std::string> bad_fields;
};

qelt2::expected<Parsed, std::string> parse_file(const std::filesystem::path& path) {
  const auto bytes = qelt2::read_whole_file(path, MAX_CONFIG_BYTES);
  if (!bytes) return qelt2::unexpected("cannot read: " + bytes.error());
  const std::string text(bytes->begin(), bytes->end());
  if (!qelt2::utf8::is_valid(text)) return qelt2::unexpected(std::string("not UTF-8"));
  auto parsed = settings_from_json(text);
  if (parsed) return Parsed{std::move(*parsed), {}};
  // Only the place: the message may quote a value of the file, which could be a token.
  std::string reason = fmt::format("JSON, line {} column {}", parsed.error().line, parsed.error().column);
  Parsed by_field;
  auto read = settings_from_json_by_field(text, [&](std::string_view key) { by_field.bad_fields.emplace_back(key); });
  if (!read || by_field.bad_fields.empty()) return qelt2::unexpected(reason);
  by_field.settings = std::move(*read);
  return by_field;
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

// The rest of the file is used; the file as it was is kept aside all the same.
void keep_with_bad_fields(const std::filesystem::path& path, const std::vector<std::string>& bad_fields) {
  auto& log = qelt2::log::logger(LOG_TARGET);
  auto kept = keep_broken_file(path, std::chrono::system_clock::now());
  std::string where = kept ? kept->string() : kept.error();
  for (const auto& key : bad_fields)
    log.warn(
        "Поле конфига {} неверного типа или вне диапазона, используется значение по умолчанию (файл сохранён как {})",
        key, where);
}

// Opens the protected tokens in place; gives true when a plain token was found, so that the
// file gets rewritten without it. A token that cannot be opened keeps its stored form for
// the file: that account logs in again in this run, and the key may come back later.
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
        key = keys.existing_key();
        if (!*key) log.warn("Ключ сохранённых токенов недоступен: {}", key->error());
      }
      auto opened = *key ? open_token(*token, **key) : std::nullopt;
      if (!opened) account.sealed_token = std::move(token);
      token = std::move(opened);
      if (!token) log.warn("Сохранённый токен аккаунта {} не расшифрован, нужен повторный вход", account.username);
    }
  }
  return plain;
}

}  // namespace

ConfigFile default_config_file() { return {config_path(), &default_key_store()}; }

Settings load(const ConfigFile& file) {
  qelt2::remove_stale_temporaries(save_target(file.path));
  struct stat info{};
  if (::stat(file.path.c_str(), &info) != 0) return Settings{};
  auto parsed = parse_file(file.path);
  if (!parsed) return defaults_after_broken(file.path, parsed.error());

  Settings settings = std::move(parsed->settings);
  bool had_plain_token = open_tokens(settings, *file.keys);
  bool had_credentials = drop_address_credentials(settings);
  bool repaired = !parsed->bad_fields.empty();
  if (repaired) keep_with_bad_fields(file.path, parsed->bad_fields);
  bool migrated = migrate_legacy(settings);
  if (migrated || had_plain_token || had_credentials || repaired) (void)save(settings, file);  // on failure the next change saves again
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
  // A file the next start would refuse loses every server: the old one stays instead.
  if (text.size() > MAX_CONFIG_BYTES)
    return qelt2::unexpected(
        fmt::format("{} bytes, more than a configuration may take ({})", text.size(), MAX_CONFIG_BYTES));
  return qelt2::write_file_atomically(save_target(file.path), text);
}

}  // namespace orvel_nuv::config
