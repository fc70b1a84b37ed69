# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAMESPACE=<ns> -DFUNCTION=<name> -P cmake/embed.cmake
# (orvex_embed in orvex.cmake runs it at build time)
# Writes a C++ source whose function NAMESPACE::FUNCTION() returns the bytes of INPUT as a
# std::string_view, so a document travels inside the program instead of beside it.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by embed.cmake; do not edit.\n"
  "#include <string_view>\n"
  "namespace ${NAMESPACE} {\n"
  "namespace { constexpr char kBytes[] = {\n${bytes}'\\0'}; }\n"
  "std::string_view ${FUNCTION}() { return std::string_view(kBytes, ${size}); }\n"
  "}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
