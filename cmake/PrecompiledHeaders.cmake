# Precompiled headers: what most files of a target include, parsed once per target instead of
# once per file. GCC only: a Clang precompiled header names the absolute paths it was built from,
# so one fetched from the compiler cache fails in every other checkout. Clang builds go without;
# they also show an include that a file forgot and a precompiled header would hide.
#   qelt_precompile(<target> <header list>...)
set(QELT_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <expected> <filesystem>
  <functional> <limits> <map> <memory> <mutex> <optional> <set> <span> <sstream> <string>
  <string_view> <tuple> <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(QELT_PCH_LOGGING <fmt/format.h> <spdlog/logger.h>)
set(QELT_PCH_NETWORK
  <boost/asio.hpp> <boost/asio/ssl.hpp> <boost/beast/core.hpp> <boost/beast/http.hpp>
  <boost/beast/websocket.hpp> <nlohmann/json.hpp>)
set(QELT_PCH_GTEST <gtest/gtest.h>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
else()
  # ccache caches a compile that uses a precompiled header only when the preprocessed text shows it.
  add_compile_options(-fpch-preprocess)
endif()

function(qelt_precompile target)
  set(headers "")
  foreach(list IN LISTS ARGN)
    list(APPEND headers ${${list}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    # With the headers precompiled, GCC 12's checks after inlining report their known false
    # positives inside std::string's own copies (files that build clean without it). The Clang
    # build keeps its bounds checks and the sanitizers catch real overruns.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()
