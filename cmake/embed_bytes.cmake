# Writes the bytes of a file as a C++ array, for the program to carry them
# built in (the English texts: Languages/english.txt).
#   cmake -DIN=<file> -DOUT=<header> -DNAME=<array name> -P embed_bytes.cmake
# The header is rewritten only when its content changes.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR count "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(file "${IN}" NAME)
set(text "// Made at build time from ${file}; do not edit.\n")
string(APPEND text "constexpr unsigned char ${NAME}[${count} + 1] = {${bytes}0};\n")
string(APPEND text "constexpr unsigned long ${NAME}Size = ${count};\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
