/*
 * Pins the JSON text of the authentication and user-management records in both directions.
 * Requests are compared with complete bodies, so member order, escaping and nulls all count.
 * Replies are read from objects and arrays and their fields compared; broken replies go through
 * message_of and are compared with the exact message. The USER text serves both alone and nested
 * in an AuthResponse.
 */
#include "orvel_nuv/models/auth.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/auth_error.h"
#include "orvel_nuv/models/testing/record_messages.h"
#include "orvel_nuv/models/users.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

// Has no role and no permissions, and its time carries a +03:00 offset, so it also exercises the
// defaults and the conversion to UTC.
constexpr std::string_view USER = R"({"id":"42","username":"op","display_name":null,"created_at":"2024-05-01T10:00:00+03:00"})";

TEST(AuthRequests, GoldenBodies) {
  EXPECT_EQ((LoginRequest{"op", "pa\"ss"}).serialize(), R"({"username":"op","password":"pa\"ss"})");
  EXPECT_EQ((RegisterRequest{"op", "p", std::nullopt}).serialize(),
            R"({"username":"op","password":"p","display_name":null})");
  EXPECT_EQ((RegisterRequest{"op", "p", "Оператор"}).serialize(),
            R"({"username":"op","password":"p","display_name":"Оператор"})");
  EXPECT_EQ((AssignRoleRequest{}).serialize(), R"({"role_id":null})");
  EXPECT_EQ((AssignRoleRequest{"admin"}).serialize(), R"({"role_id":"admin"})");
}

TEST(AuthReplies, UserInfoDefaultsAndPermissions) {
  auto user = UserInfo::deserialize(USER);
  ASSERT_TRUE(user) << user.error().to_string();
  EXPECT_EQ(user->id, "42");
  EXPECT_FALSE(user->display_name || user->role_id || user->role_name);
  EXPECT_TRUE(user->permissions.empty());
  // The offset is taken off: 10:00 at +03:00 is 07:00 UTC.
  EXPECT_EQ(json::format_rfc3339(user->created_at), "2024-05-01T07:00:00Z");

  // The undeclared role object is skipped even though it comes first and its name begins like
  // role_id; keys match whole.
  auto full = UserInfo::deserialize(
      R"({"role":{"x":1},"id":"1","username":"u","created_at":"2024-05-01T10:00:00Z","role_id":"r","role_name":"Admin",)"
      R"("permissions":["devices:read","users:manage","devices:read"]})");
  ASSERT_TRUE(full) << full.error().to_string();
  EXPECT_EQ(full->permissions,
            (std::vector{Permission::DevicesRead, Permission::UsersManage, Permission::DevicesRead}));
  EXPECT_EQ(full->role_name, "Admin");

  // Array places follow the field table; the null fills display_name, and the last three fields
  // take their defaults.
  auto array = UserInfo::deserialize(R"(["1","u",null,"2024-05-01T10:00:00Z"])");
  ASSERT_TRUE(array) << array.error().to_string();
  EXPECT_TRUE(array->permissions.empty());
}

TEST(AuthReplies, AuthResponseReadsNestedUser) {
  const std::string text = R"({"token":"t","extra":[1,{"a":null}],"user":)" + std::string(USER) +
                           R"(,"expires_at":"2024-05-02T10:00:00Z"})";
  auto reply = AuthResponse::deserialize(text);
  ASSERT_TRUE(reply) << reply.error().to_string();
  EXPECT_EQ(reply->token, "t");
  EXPECT_EQ(reply->user.username, "op");
}

TEST(AuthReplies, Failures) {
  // Permissions may be missing but not null, and their texts must match in letter case. An id is
  // not converted from a number.
  const std::pair<std::string_view, std::string_view> user_cases[] = {
      {R"({"id":"1","username":"u","created_at":"2024-05-01T10:00:00Z","permissions":null})",
       "invalid type: null, expected a sequence"},
      {R"({"id":"1","username":"u","created_at":"2024-05-01T10:00:00Z","permissions":["Devices:Read"]})",
       "unknown permission: Devices:Read"},
      {R"({"id":"1","username":"u","created_at":"2024-05-01T10:00:00Z","permissions":[1]})",
       "invalid type: integer `1`, expected a string"},
      {R"({"id":"1","username":"u"})", "missing field `created_at`"},
      {R"({"id":42,"username":"u","created_at":"2024-05-01T10:00:00Z"})", "invalid type: integer `42`, expected a string"},
      {R"(["1","u",null])", "invalid length 3, expected struct UserInfo with 7 elements"},
      {R"("u")", R"(invalid type: string "u", expected struct UserInfo)"},
  };
  for (const auto& [text, message] : user_cases) EXPECT_EQ(message_of<UserInfo>(text), message) << text;
  // Key names are case-sensitive, so Token counts as undeclared. In the first case the missing id
  // is reported rather than the missing token, because user is read before absent members are
  // looked for. The broken tru shows that skipped values are still parsed.
  const std::pair<std::string_view, std::string_view> response_cases[] = {
      {R"({"Token":"t","user":{},"expires_at":"2024-05-02T10:00:00Z"})", "missing field `id`"},
      {R"({"Token":"t"})", "missing field `token`"},
      {R"({"token":"t","user":{"id":"1","username":"u"},"expires_at":"2024-05-02T10:00:00Z"})",
       "missing field `created_at`"},
      {R"({"token":"t","extra":tru})", "expected ident"},
      {R"(["t"])", "invalid length 1, expected struct AuthResponse with 3 elements"},
  };
  for (const auto& [text, message] : response_cases) EXPECT_EQ(message_of<AuthResponse>(text), message) << text;
}

TEST(AuthErrors, CodesPermissionAndDebugText) {
  // The inner quotes are escaped in the JSON, plain in the error field and escaped again by
  // debug_text.
  auto forbidden = AuthError::deserialize(R"({"error":"Нет \"прав\"","code":"forbidden","missing_permission":"users:manage"})");
  ASSERT_TRUE(forbidden) << forbidden.error().to_string();
  EXPECT_EQ(forbidden->code, AuthErrorCode::Forbidden);
  EXPECT_EQ(forbidden->missing_permission, Permission::UsersManage);
  EXPECT_EQ(forbidden->debug_text(),
            R"(AuthError { error: "Нет \"прав\"", code: Forbidden, missing_permission: Some(UsersManage) })");

  auto plain = AuthError::deserialize(R"(["bad","token_expired"])");
  ASSERT_TRUE(plain) << plain.error().to_string();
  // An array without its last value equals an object with a null permission, and a code may also
  // be a one-key object holding null.
  EXPECT_EQ(plain, AuthError::deserialize(R"({"error":"bad","code":{"token_expired":null},"missing_permission":null})"));
  EXPECT_EQ(plain->debug_text(), R"(AuthError { error: "bad", code: TokenExpired, missing_permission: None })");

  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"error":"e","code":"locked"})",
       "unknown variant `locked`, expected one of `invalid_credentials`, `user_already_exists`, `invalid_token`, "
       "`token_expired`, `weak_password`, `forbidden`, `server_error`"},
      {R"({"error":"e","code":null})", "expected value"},
      {R"({"error":"e","code":"forbidden","missing_permission":"users:fly"})", "unknown permission: users:fly"},
      {R"({"code":"forbidden"})", "missing field `error`"},
      {R"(["e"])", "invalid length 1, expected struct AuthError with 3 elements"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<AuthError>(text), message) << text;
}

TEST(UserRecords, ListAndSummary) {
  // The user is an array inside an object, and total is 2^64 - 1, the largest value an unsigned
  // 64-bit field can hold.
  auto list = UserListResponse::deserialize(
      R"({"users":[["1","u",null,"2024-05-01T10:00:00Z","2024-05-01T10:00:00Z",null,null]],"total":18446744073709551615})");
  ASSERT_TRUE(list) << list.error().to_string();
  EXPECT_EQ(list->total, UINT64_MAX);
  ASSERT_EQ(list->users.size(), 1u);
  EXPECT_FALSE(list->users[0].role_id);
  // total takes no negative number and no floating one, even when it has a whole value such as
  // 1.0.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"users":[],"total":-1})", "invalid value: integer `-1`, expected u64"},
      {R"({"users":[],"total":1.0})", "invalid type: floating point `1.0`, expected u64"},
      {R"({"users":[{"id":"1"}],"total":1})", "missing field `username`"},
      {R"([[]])", "invalid length 1, expected struct UserListResponse with 2 elements"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<UserListResponse>(text), message) << text;
  // The trailing null cannot be dropped here: six values fail where the seven above pass.
  EXPECT_EQ(message_of<UserSummary>(R"(["1","u",null,"2024-05-01T10:00:00Z","2024-05-01T10:00:00Z",null])"),
            "invalid length 6, expected struct UserSummary with 7 elements");
}

}  // namespace
}  // namespace orvel_nuv::models
