/*
 * Checks how roles are read, with their defaults, permission order and errors, and how the import
 * reply is read. Most role cases build their text with role(), which adds the two required dates,
 * so that a case lists just the members it is about. The import cases have no such helper and give
 * whole objects.
 */
#include "orvel_nuv/models/role.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/record_messages.h"
#include "orvel_nuv/models/xls_import.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

constexpr std::string_view DATES = R"("created_at":"2024-05-01T10:00:00Z","updated_at":"2024-05-01T10:00:00Z")";

// Needs at least one member: a comma follows in any case, and an empty text would give "{,".
std::string role(std::string_view members) { return "{" + std::string(members) + "," + std::string(DATES) + "}"; }

TEST(RoleRecord, DefaultsAndPermissionsInOrder) {
  auto minimal = json::from_text<Role>(role(R"("id":"","name":"Operators")"));
  ASSERT_TRUE(minimal) << minimal.error().to_string();
  EXPECT_FALSE(minimal->description);
  EXPECT_TRUE(minimal->permissions.empty());
  EXPECT_FALSE(minimal->is_system);
  // roles:read stands twice, and the result must keep both in place, neither sorted nor merged.
  auto ordered = json::from_text<Role>(role(R"("id":"r","name":"n","permissions":["roles:read","users:read","roles:read"])"));
  ASSERT_TRUE(ordered);
  EXPECT_EQ(ordered->permissions,
            (std::vector<Permission>{Permission::RolesRead, Permission::UsersRead, Permission::RolesRead}));
  EXPECT_TRUE(ordered->has(Permission::UsersRead));
  EXPECT_FALSE(ordered->has(Permission::UsersManage));
  EXPECT_EQ(Role::deserialize_list("[]"), std::vector<Role>{});
}

TEST(RoleRecord, Failures) {
  // In the array case description is null and the next two fields take their defaults, so the
  // reader gets to created_at, at index 5, before it fails: three elements are reported as length
  // 5.
  const std::pair<std::string, std::string_view> cases[] = {
      {role(R"("id":"r","name":"n","permissions":["roles:write"])"), "unknown permission: roles:write"},
      {role(R"("id":5,"name":"n")"), "invalid type: integer `5`, expected a string"},
      {role(R"("id":"r","name":"n","permissions":null)"), "invalid type: null, expected a sequence"},
      {R"(["r","n",null])", "invalid length 5, expected struct Role with 7 elements"},
      {R"({"id":"r","name":"n"})", "missing field `created_at`"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<Role>(text), message) << text;
  // One bad role fails the whole list.
  EXPECT_FALSE(Role::deserialize_list("[" + role(R"("id":"a","name":"n")") + "," +
                                      role(R"("id":"b","name":"n","permissions":["x"])") + "]"));
}

TEST(XlsImportRecord, RequiredCountsAndErrors) {
  auto result = XlsImportResponse::deserialize(R"({"imported":12,"skipped":0,"errors":[]})");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->imported, 12u);
  EXPECT_TRUE(result->errors.empty());
  EXPECT_EQ(message_of<XlsImportResponse>(R"({"imported":12,"skipped":0})"), "missing field `errors`");
  EXPECT_EQ(message_of<XlsImportResponse>(R"({"imported":12,"skipped":0,"errors":null})"),
            "invalid type: null, expected a sequence");
  // One wrong element fails the whole reply.
  EXPECT_EQ(message_of<XlsImportResponse>(R"({"imported":12,"skipped":0,"errors":["a",1]})"),
            "invalid type: integer `1`, expected a string");
  // The counts are whole numbers: 1.5 is a type error, not rounded.
  EXPECT_EQ(message_of<XlsImportResponse>(R"({"imported":1.5,"skipped":0,"errors":[]})"),
            "invalid type: floating point `1.5`, expected u64");
}

}  // namespace
}  // namespace orvel_nuv::models
