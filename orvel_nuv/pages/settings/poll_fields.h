#pragma once

// The eight rows of the server's polling settings: what each shows and how an entered number
// goes into the configuration.

#include <array>
#include <string_view>

#include "orvel_nuv/models/server_config.h"

namespace orvel_nuv::pages::settings {

struct PollField {
  std::string_view label_key;
  // A checkbox row has no range; its number is 0 or 1.
  bool checkbox = false;
  double min = 0;
  double max = 0;
  double step = 1;
  double (*value)(const models::PollConfig&);
  // Truncates towards zero and saturates at the field's width (negative and NaN give 0).
  void (*set)(models::PollConfig&, double);
};

extern const std::array<PollField, 8> POLL_FIELDS;

}  // namespace orvel_nuv::pages::settings
