/*
 * Builds the replies that handlers and the router return; JSON bodies go through dump, and error
 * bodies share the "error" key.
 */
#include "tests/fake_server/replies.h"

namespace tests::fake_server {

// Bytes that are not valid UTF-8 come out as the replacement character; the default handler would
// throw instead.
std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Response json_reply(unsigned status, const Json& value) { return {status, dump(value)}; }

Response no_content() { return {204, {}, {}}; }

Response error_reply(unsigned status, std::string_view message) {
  return json_reply(status, {{"error", message}});
}

Response not_found(std::string_view what) { return error_reply(404, std::string(what) + " не найден"); }

Response auth_error(unsigned status, std::string_view message, std::string_view code,
                    std::string_view missing_permission) {
  Json body = {{"error", message}, {"code", code}};
  if (!missing_permission.empty()) body["missing_permission"] = missing_permission;
  return json_reply(status, body);
}

std::optional<Json> body_object(const Call& call) {
  // Parsing without exceptions gives a discarded value for bad text, which is not an object, so it
  // also ends as nullopt.
  Json body = Json::parse(call.request.body, nullptr, false);
  if (!body.is_object()) return std::nullopt;
  return body;
}

}  // namespace tests::fake_server
