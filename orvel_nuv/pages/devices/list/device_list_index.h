#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/models/device.h"

namespace orvel_nuv::pages::devices {

// What the devices list derives from the device list alone, made once per list: the lower-cased
// searched texts and address text of each device, side by side in one block, and the host and
// port options. A search keystroke then reads no device's metadata again.
class DeviceListIndex {
 public:
  explicit DeviceListIndex(std::span<const models::Device> devices);

  std::size_t size() const { return entries_.size(); }
  // Whether one of the searched texts of the device at `position`, lower-cased, holds `lowered_search`.
  bool search_finds(std::size_t position, std::string_view lowered_search) const;
  // Whether the device's lower-cased address text holds `lowered_host`.
  bool address_contains(std::size_t position, std::string_view lowered_host) const;

  const std::vector<std::string>& host_options() const { return host_options_; }
  const std::vector<std::uint16_t>& port_options() const { return port_options_; }

 private:
  struct Span {
    std::size_t begin = 0;
    std::size_t size = 0;
  };
  struct Entry {
    Span address;
    std::size_t first_text = 0;
    std::size_t text_count = 0;
  };

  Span append_lowered(std::string_view text, std::string& scratch);
  bool holds(Span span, std::string_view needle) const;

  std::string lowered_;
  std::vector<Span> texts_;
  std::vector<Entry> entries_;
  std::vector<std::string> host_options_;
  std::vector<std::uint16_t> port_options_;
};

}  // namespace orvel_nuv::pages::devices
