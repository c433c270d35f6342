#pragma once

// OpenSSL, which the network libraries load, kept set up until the process ends. By default
// it tears itself down when the process exits, while detached requests may still be inside it.

namespace qelt2::net {

// Call before the process's first use of OpenSSL; later calls do nothing. A missing library
// is left to the code that needs it to report.
void keep_tls_library_until_exit();

}  // namespace qelt2::net
