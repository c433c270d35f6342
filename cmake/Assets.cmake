# Files compiled in as byte arrays (GCC 12 has no #embed):
#   qelt_embed_asset(<target> <qualified name> <file>)
# defines `const std::span<const std::uint8_t> <qualified name>` in <target>; a header of the
# library declares it. The bytes are followed by one zero byte that the span leaves out, so
# text assets can also be read as C strings.
function(qelt_embed_asset target qualified_name file)
  string(REGEX REPLACE "::[^:]+$" "" namespace "${qualified_name}")
  string(REGEX REPLACE "^.*::" "" name "${qualified_name}")
  string(REPLACE "::" "_" stem "${qualified_name}")
  set(out "${CMAKE_BINARY_DIR}/assets/${stem}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DNAMESPACE=${namespace} -DNAME=${name}
            -P "${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake"
    DEPENDS "${file}" "${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
