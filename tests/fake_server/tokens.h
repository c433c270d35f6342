#pragma once

#include <map>
#include <optional>
#include <string>

#include "tests/fake_server/timestamp.h"

namespace tests::fake_server {

// The bearer tokens handed out by logins, each valid for seven days.
class Tokens {
 public:
  struct Issued {
    std::string token;
    TimePoint expires_at;
  };
  struct Check {
    enum class Result { Valid, Unknown, Expired };
    Result result = Result::Unknown;
    std::string user_id;
  };

  Issued issue(const std::string& user_id);
  Check check(const std::string& token) const;
  // Every token handed out so far is unknown afterwards.
  void forget_all() { entries_.clear(); }

 private:
  struct Entry {
    std::string user_id;
    TimePoint expires_at;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tests::fake_server
