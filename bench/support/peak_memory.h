#pragma once

#include <string>

namespace bench {

// The most resident memory the process has had so far, in MiB: a benchmark of hostile input
// reports it to show that its worst case stays bounded (run it alone to read its own peak).
double peak_resident_mib();

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in bytes; -1 when missing.
double status_bytes(const std::string& key);

// The peak resident size becomes the current one.
bool reset_peak();

}  // namespace bench
