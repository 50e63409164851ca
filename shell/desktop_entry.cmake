# Writes and installs the desktop entry, at install time (shell/CMakeLists.txt), when
# the prefix is known: `cmake --install --prefix` may name another than the build's.
# Installed under /usr, the entry starts `tirsu`, which every PATH finds. Anywhere
# else (~/.local, /opt/tirsu, ...) it names the program by its full path: the file
# manager and the desktop's menus start programs without the user's shell, so a bin/
# they do not search would leave the entry with nothing to start.
# Given: TIRSU_DESKTOP_TEMPLATE, TIRSU_DESKTOP_OUTPUT (a folder of the build),
# TIRSU_DESKTOP_DIR (relative to the prefix), TIRSU_BINDIR (relative to the prefix or
# absolute) and TIRSU_APP_ID.

cmake_path(SET prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH TIRSU_BINDIR BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE bindir)
string(REGEX REPLACE "(.)/+$" "\\1" bindir "${bindir}")

if(bindir STREQUAL "/usr/bin")
  set(TIRSU_EXEC "tirsu")
else()
  set(TIRSU_EXEC "${bindir}/tirsu")
  foreach(code RANGE 1 31)
    string(ASCII ${code} control)
    string(FIND "${TIRSU_EXEC}" "${control}" found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "A desktop entry cannot start a program whose path holds a "
        "control character: ${TIRSU_EXEC}")
    endif()
  endforeach()
  # The desktop entry's quoting: an argument with a reserved character is put in
  # double quotes, in which ", `, $ and \ take a backslash; then the backslash of
  # every string value is doubled; a % is written %%.
  if(TIRSU_EXEC MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" TIRSU_EXEC "${TIRSU_EXEC}")
    set(TIRSU_EXEC "\"${TIRSU_EXEC}\"")
  endif()
  string(REPLACE "\\" "\\\\" TIRSU_EXEC "${TIRSU_EXEC}")
  string(REPLACE "%" "%%" TIRSU_EXEC "${TIRSU_EXEC}")
endif()

# One entry for each place installed into, so that installs side by side (the tests'
# prefixes, a package staged) never write each other's.
string(MD5 place "$ENV{DESTDIR}|${prefix}")
set(entry "${TIRSU_DESKTOP_OUTPUT}/${place}/${TIRSU_APP_ID}.desktop")
configure_file("${TIRSU_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${prefix}/${TIRSU_DESKTOP_DIR}" TYPE FILE FILES "${entry}")
