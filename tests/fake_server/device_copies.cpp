/*
 * Grows or cuts a device list in place to a wanted length; an empty list stays empty.
 */
#include "tests/fake_server/device_copies.h"

#include <string>

#include "tests/fake_server/ids.h"

namespace tests::fake_server {

void repeat_devices(Records& devices, std::size_t count) {
  if (devices.empty() || count <= devices.size()) {
    if (count < devices.size()) devices.resize(count);
    return;
  }
  const std::size_t originals = devices.size();
  devices.reserve(count);
  for (std::size_t i = originals; i < count; ++i) {
    // With 50 originals, index 50 copies device 0 and adds " #51", and index 119 copies device 19.
    Json copy = devices[i % originals];
    copy["id"] = new_uuid();
    copy["name"] = text_of(copy, "name") + " #" + std::to_string(i + 1);
    devices.push_back(std::move(copy));
  }
}

}  // namespace tests::fake_server
