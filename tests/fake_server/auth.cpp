/*
 * Signs users in, registers them and decides whether a request may go on. Login and registration
 * read a name and password from the JSON body, work on the shared store and answer with a newly
 * issued token beside the user's public data. `authorize` goes the other way, from the bearer
 * token to the stored user and then to the permissions of that user's role. Sign-ins, failed
 * sign-ins, new users and denied permissions leave an entry in the journal.
 */
#include "tests/fake_server/auth.h"

#include <algorithm>

#include "tests/fake_server/audit.h"
#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/ids.h"
#include "tests/fake_server/password.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server {

namespace {

// The space belongs to the prefix and the match is case-sensitive: "Bearer abc" gives "abc",
// "bearer abc" gives an empty token.
constexpr std::string_view BEARER = "Bearer ";
// Compared with `std::string::size`, so it counts bytes.
constexpr std::size_t MIN_PASSWORD = 6;
constexpr std::string_view NEW_USER_ROLE = "viewer";

std::string bearer_token(const RecordedRequest& request) {
  const std::string value = request.header("Authorization");
  return value.starts_with(BEARER) ? value.substr(BEARER.size()) : std::string();
}

Json auth_response(ServerState& state, const Json& user) {
  const Tokens::Issued issued = state.tokens.issue(text_of(user, "id"));
  return {{"token", issued.token}, {"user", user_info(state.store, user)},
          {"expires_at", format_time(issued.expires_at)}};
}

// The user name and password of a login or registration body; none when either is missing.
std::optional<std::pair<std::string, std::string>> credentials(const Json& body) {
  // `find` on an absent key gives `end()`, which must be ruled out before the iterator is used.
  const auto name = body.find("username");
  const auto password = body.find("password");
  if (name == body.end() || password == body.end() || !name->is_string() || !password->is_string())
    return std::nullopt;
  return std::pair{name->get<std::string>(), password->get<std::string>()};
}

// A body that is no object or lacks either text gives 400. An unknown name and a wrong password
// share one 401 answer; only the journal tells them apart.
Response login(Call& call) {
  const auto body = body_object(call);
  const auto given = body ? credentials(*body) : std::nullopt;
  if (!given) return auth_error(400, "Нужны имя пользователя и пароль", "invalid_credentials");
  Store& store = call.state.store;
  const Json* user = find_by(store.users, "username", given->first);
  // The null test comes first, since the hash is read from the user.
  if (!user || !verify_password(given->second, text_of(*user, "password_hash"))) {
    // The name as typed serves as the entity id, because there may be no user to take an id from.
    audit(store, user, "login_failed", "auth", given->first, std::nullopt);
    return auth_error(401, "Неверное имя пользователя или пароль", "invalid_credentials");
  }
  audit(store, user, "login", "auth", text_of(*user, "id"), std::nullopt);
  return json_reply(200, auth_response(call.state, *user));
}

// The checks run in order: missing data, taken name, short password. A taken name with a short
// password therefore gives 409, not 400.
Response register_user(Call& call) {
  const auto body = body_object(call);
  const auto given = body ? credentials(*body) : std::nullopt;
  if (!given || given->first.empty()) return auth_error(400, "Нужны имя пользователя и пароль", "invalid_credentials");
  Store& store = call.state.store;
  if (find_by(store.users, "username", given->first))
    return auth_error(409, "Пользователь уже существует", "user_already_exists");
  if (given->second.size() < MIN_PASSWORD) return auth_error(400, "Слишком короткий пароль", "weak_password");
  const auto display = body->find("display_name");
  // If the store has no such role, the user is still created, with null role fields and so no
  // permissions.
  const Json* role = find_by_id(store.roles, NEW_USER_ROLE);
  const std::string created = format_time(now());
  store.users.push_back({{"id", new_uuid()},
                         {"username", given->first},
                         {"display_name", display != body->end() && display->is_string() ? *display : Json()},
                         {"password_hash", hash_password(given->second)},
                         {"role_id", role ? Json(NEW_USER_ROLE) : Json()},
                         {"role_name", role ? (*role)["name"] : Json()},
                         {"created_at", created},
                         {"updated_at", created}});
  // Taken after the push, so that the journal and the reply read the stored record with its new
  // id.
  const Json& user = store.users.back();
  audit(store, &user, "create", "user", text_of(user, "id"), given->first);
  return json_reply(201, auth_response(call.state, user));
}

// Dereferences `call.user`, so its route has to require a signed-in user.
Response me(Call& call) { return json_reply(200, user_info(call.state.store, *call.user)); }

constexpr Route ROUTES[] = {
    {"POST", "/api/auth/login", OPEN, login},
    {"POST", "/api/auth/register", OPEN, register_user},
    {"GET", "/api/auth/me", SIGNED_IN, me},
};

}  // namespace

// A missing role or a permission list that is no array gives an empty list; entries that are not
// strings are skipped.
std::vector<std::string> permissions_of(const Store& store, const Json& user) {
  const Json* role = find_by(store.roles, "id", text_of(user, "role_id"));
  if (!role || !role->contains("permissions") || !(*role)["permissions"].is_array()) return {};
  std::vector<std::string> out;
  for (const Json& p : (*role)["permissions"])
    if (p.is_string()) out.push_back(p.get<std::string>());
  return out;
}

Json user_info(const Store& store, const Json& user) {
  // Works on a copy, so the erasures leave the stored user as it was.
  Json info = user;
  info.erase("password_hash");
  info.erase("updated_at");
  info["permissions"] = permissions_of(store, user);
  return info;
}

// `user` is left untouched for an expired token, set to null for an invalid one, and already set
// when the answer is 403.
std::optional<Response> authorize(ServerState& state, const RecordedRequest& request, std::string_view permission,
                                  const Json*& user) {
  const Tokens::Check check = state.tokens.check(bearer_token(request));
  if (check.result == Tokens::Check::Result::Expired) return auth_error(401, "Срок действия токена истёк", "token_expired");
  // A valid token whose user is no longer in the store ends as invalid too.
  user = check.result == Tokens::Check::Result::Valid ? find_by_id(state.store.users, check.user_id) : nullptr;
  if (!user) return auth_error(401, "Токен недействителен", "invalid_token");
  // Being signed in is enough for such a route, so the role is not looked at.
  if (permission == SIGNED_IN) return std::nullopt;
  const auto granted = permissions_of(state.store, *user);
  if (std::ranges::find(granted, permission) != granted.end()) return std::nullopt;
  // The refused permission is journalled as the entity name and is also passed to the reply.
  audit(state.store, user, "access_denied", "auth", text_of(*user, "id"), std::string(permission));
  return auth_error(403, "Недостаточно прав", "forbidden", permission);
}

namespace handlers {
std::span<const Route> auth_routes() { return ROUTES; }
}  // namespace handlers

}  // namespace tests::fake_server
