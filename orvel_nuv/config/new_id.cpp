/*
 * Makes random UUID text with libuuid.
 */
#include "orvel_nuv/config/new_id.h"

#include <uuid/uuid.h>

namespace orvel_nuv::config {

std::string new_id() {
  uuid_t id;
  uuid_generate_random(id);
  // 36 characters and the closing NUL.
  char text[37];
  uuid_unparse_lower(id, text);
  return text;
}

}  // namespace orvel_nuv::config
