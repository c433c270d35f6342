/*
 * Flattens a device list into one lower-cased string that searches read through offsets. The
 * constructor walks the devices in order, so a position means the same device here as in the list
 * the index was built from. Lookups do not check the position's range and expect a needle that is
 * already lower-cased.
 */
#include "orvel_nuv/pages/devices/list/device_list_index.h"

#include "orvel_nuv/models/device_texts.h"
#include "orvel_nuv/pages/devices/list/device_filter.h"
#include "orvel_nuv/pages/devices/list/searched_texts.h"
#include "qelt2/core/unicode.h"

namespace orvel_nuv::pages::devices {

DeviceListIndex::DeviceListIndex(std::span<const models::Device> devices)
    : host_options_(collect_host_options(devices)), port_options_(collect_port_options(devices)) {
  entries_.reserve(devices.size());
  std::string scratch;
  for (const models::Device& device : devices) {
    Entry entry;
    entry.address = append_lowered(device_meta_ip_text(device), scratch);
    entry.first_text = texts_.size();
    // Returning false keeps the walk going, so the texts are all stored instead of stopping at the
    // first.
    any_searched_text(device, [&](std::string_view text) {
      texts_.push_back(append_lowered(text, scratch));
      return false;
    });
    entry.text_count = texts_.size() - entry.first_text;
    entries_.push_back(entry);
  }
}

bool DeviceListIndex::search_finds(std::size_t position, std::string_view lowered_search) const {
  const Entry& entry = entries_[position];
  for (std::size_t text = entry.first_text; text < entry.first_text + entry.text_count; ++text) {
    if (holds(texts_[text], lowered_search)) return true;
  }
  return false;
}

bool DeviceListIndex::address_contains(std::size_t position, std::string_view lowered_host) const {
  return holds(entries_[position].address, lowered_host);
}

DeviceListIndex::Span DeviceListIndex::append_lowered(std::string_view text, std::string& scratch) {
  qelt2::unicode::to_lower_into(text, scratch);
  // Taken before the append, so the offset is where this text starts. Offsets survive a
  // reallocation of lowered_, where views would dangle.
  const Span span{lowered_.size(), scratch.size()};
  lowered_ += scratch;
  return span;
}

bool DeviceListIndex::holds(Span span, std::string_view needle) const {
  // Cutting out the span first keeps a match from running into the neighbouring text.
  return std::string_view(lowered_).substr(span.begin, span.size).find(needle) != std::string_view::npos;
}

}  // namespace orvel_nuv::pages::devices
