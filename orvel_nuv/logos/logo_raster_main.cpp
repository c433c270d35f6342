// The build's logo rasteriser: a logo document into the form the program keeps it in.
//   orvel-nuv-logo-raster IN.svg OUT

#include <cstdio>
#include <string_view>

#include "orvel_nuv/logos/kept_logo.h"
#include "qelt2/core/atomic_file.h"
#include "qelt2/core/read_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvel-nuv-logo-raster IN.svg OUT\n");
    return 2;
  }
  const auto svg = qelt2::read_whole_file(argv[1]);
  if (!svg) {
    std::fprintf(stderr, "%s: %s\n", argv[1], svg.error().c_str());
    return 1;
  }
  const auto logo = orvel_nuv::logos::svg_logo_pixmap({reinterpret_cast<const char*>(svg->data()), svg->size()});
  if (const auto written = qelt2::write_file_atomically(argv[2], orvel_nuv::logos::kept_logo_bytes(logo),
                                                        qelt2::SHARED_FILE_MODE);
      !written) {
    std::fprintf(stderr, "%s: %s\n", argv[2], written.error().c_str());
    return 1;
  }
  return 0;
}
