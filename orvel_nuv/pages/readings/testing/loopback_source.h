/*
 * Builds a source that answers a query with two requests to a local port, one for overrides and
 * one for readings. `fetch` turns a reply into parsed records or an error text, and the two
 * results are reported separately, so one can fail while the other holds records.
 */
#pragma once

// Test support: a readings source that asks the loopback server, with the REST client's error
// texts ("Network: …", "Server 204: …").

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/pages/readings/loader.h"
#include "tests/fake_server/testing/loopback_client.h"

namespace orvel_nuv::pages::readings::testing {

template <class T>
qelt2::expected<T, std::string> fetch(std::uint16_t port, const std::string& path, const std::string& token) {
  const auto reply = tests::fake_server::testing::get(port, path, token);
  if (reply.status == 0) return qelt2::unexpected(std::string("Network: no answer"));
  if (reply.status != 200) return qelt2::unexpected(fmt::format("Server {}: {}", reply.status, reply.body));
  auto records = json::from_text<T>(reply.body);
  // A 200 reply whose body does not parse is reported as a network error too, not as a server one.
  if (!records) return qelt2::unexpected("Network: " + records.error().to_string());
  return std::move(*records);
}

inline ReadingsSource loopback_source(std::uint16_t port, std::string token) {
  return [port, token](const ReadingsQuery& query) {
    auto overrides = fetch<models::OverrideListResponse>(port, overrides_path(query), token);
    return ReadingsReply{
        fetch<std::vector<models::Reading>>(port, readings_path(query), token),
        overrides ? Fetched<std::vector<models::ReadingOverride>>(std::move(overrides->overrides))
                  : qelt2::unexpected(std::move(overrides.error())),
    };
  };
}

}  // namespace orvel_nuv::pages::readings::testing
