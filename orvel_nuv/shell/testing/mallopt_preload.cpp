// Put in front of the C library for a run of the program (LD_PRELOAD): every allocator setting
// the program makes is written to standard error as "mallopt PARAMETER VALUE", then made.
#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

extern "C" int mallopt(int parameter, int value) {
  char line[64];
  const int size = std::snprintf(line, sizeof line, "mallopt %d %d\n", parameter, value);
  if (size > 0) (void)!::write(STDERR_FILENO, line, static_cast<std::size_t>(size));
  using Mallopt = int (*)(int, int);
  static const auto next = reinterpret_cast<Mallopt>(::dlsym(RTLD_NEXT, "mallopt"));
  return next ? next(parameter, value) : 0;
}
