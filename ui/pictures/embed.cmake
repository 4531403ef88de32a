# Writes a C++ source holding the given files as byte arrays, found by name
# through EmbeddedPictureFile(). Run as
#   cmake -DOUTPUT=<file.cpp> -DINPUTS=<file|file...> -P embed.cmake
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(arrays "")
set(entries "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name "${input}" NAME)
  file(READ "${input}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){20})" "\\1\n    " bytes "${bytes}")
  file(SIZE "${input}" size)
  string(APPEND arrays "const unsigned char kFile${index}[${size}] = {\n    ${bytes}};\n")
  string(APPEND entries "    {\"${name}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.new" "// Generated from ui/pictures by embed.cmake; do not edit.
#include \"ui/embedded_pictures.h\"

#include <utility>

namespace divozar {

namespace {

${arrays}
const std::pair<std::string_view, std::span<const unsigned char>> kFiles[] = {
${entries}};

}  // namespace

std::span<const unsigned char> EmbeddedPictureFile(std::string_view name) {
  for (const auto& [file, bytes] : kFiles) {
    if (file == name) return bytes;
  }
  return {};
}

}  // namespace divozar
")
# Only a changed source is rebuilt.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
