#include "orvel_nuv/api/refusal_text.h"

#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "orvel_nuv/api/reason_phrase.h"
#include "orvel_nuv/json/document.h"
#include "orvel_nuv/models/auth_error.h"
#include "orvel_nuv/models/permission.h"
#include "orvel_nuv/json/value.h"

namespace orvel_nuv::api {

namespace {

constexpr std::string_view MESSAGE_KEYS[] = {"message", "error", "detail"};

std::optional<std::string> message_of(std::string_view body) {
  json::Reader reader(body);
  json::Value value;
  if (!json::read_value(reader, value, json::ObjectKeys::Sorted) || reader.peek() != -1) return std::nullopt;
  const json::Value::Object* object = value.as_object();
  if (!object) return std::nullopt;
  for (std::string_view key : MESSAGE_KEYS)
    for (const auto& [name, member] : *object)
      if (const std::string* text = member.as_string(); name == key && text && !text->empty()) return *text;
  return std::nullopt;
}

}  // namespace

std::string refusal_text(const ApiError& error) {
  const auto* server = std::get_if<ApiError::Server>(&error.value);
  if (!server) return error.to_string();
  if (auto message = message_of(server->body)) return std::move(*message);
  return fmt::format("{} {}", server->status, reason_phrase(server->status));
}

std::optional<std::string> lacking_permission(const ApiError& error) {
  const auto* server = std::get_if<ApiError::Server>(&error.value);
  if (!server || server->status != 403) return std::nullopt;
  const auto refusal = json::from_text<models::AuthError>(server->body);
  if (!refusal || !refusal->missing_permission) return std::string();
  return std::string(models::as_str(*refusal->missing_permission));
}

}  // namespace orvel_nuv::api
