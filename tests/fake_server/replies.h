#pragma once

#include <optional>
#include <string_view>

#include "tests/fake_server/router.h"

namespace tests::fake_server {

std::string dump(const Json& value);
Response json_reply(unsigned status, const Json& value);
Response no_content();
// {"error": message}
Response error_reply(unsigned status, std::string_view message);
Response not_found(std::string_view what);
// The body of a refused authentication or authorisation.
Response auth_error(unsigned status, std::string_view message, std::string_view code,
                    std::string_view missing_permission = {});
// The request body when it is a JSON object.
std::optional<Json> body_object(const Call& call);

}  // namespace tests::fake_server
