#pragma once

#include <cstddef>

#include "tests/fake_server/store.h"

namespace tests::fake_server {

// Repeats the devices in their order until there are `count`: a copy has an id of its own and
// its number after the name. Fewer than the list holds keeps its first `count`.
void repeat_devices(Records& devices, std::size_t count);

}  // namespace tests::fake_server
