# Writes OUT, a C++ file holding the bytes of IN as NAMESPACE::NAME (see Assets.cmake).
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(SIZE "${IN}" size)
file(WRITE "${OUT}.tmp"
  "// Generated from ${IN}.\n#include <cstdint>\n#include <span>\n\n"
  "namespace ${NAMESPACE} {\nnamespace {\nalignas(16) const std::uint8_t bytes[] = {${bytes}0};\n}\n"
  "extern const std::span<const std::uint8_t> ${NAME};\n"
  "const std::span<const std::uint8_t> ${NAME}{bytes, ${size}};\n}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
