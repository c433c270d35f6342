#pragma once

namespace bench {

// The most resident memory the process has had so far, in MiB: a benchmark of hostile input
// reports it to show that its worst case stays bounded (run it alone to read its own peak).
double peak_resident_mib();

}  // namespace bench
