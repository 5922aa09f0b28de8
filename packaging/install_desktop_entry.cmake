# Runs at install time: writes the desktop entry with the binary's path
# under the prefix actually installed to (cmake --install --prefix may
# differ from the one configured), so the menu starts the game even where
# that prefix's bin is not on PATH.
set(prefix "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH prefix NORMALIZE)
set(GM_INSTALLED_BINARY "${prefix}/${GM_BINDIR}/gravelmoor")
# The entry's Exec key splits at spaces: a path with one is quoted, with
# the characters a quoted argument must escape escaped.
set(GM_EXEC "${GM_INSTALLED_BINARY}")
if(GM_EXEC MATCHES "[ \t\"'`$\\]")
    string(REPLACE "\\" "\\\\" GM_EXEC "${GM_EXEC}")
    string(REPLACE "\"" "\\\"" GM_EXEC "${GM_EXEC}")
    string(REPLACE "`" "\\`" GM_EXEC "${GM_EXEC}")
    string(REPLACE "$" "\\$" GM_EXEC "${GM_EXEC}")
    set(GM_EXEC "\"${GM_EXEC}\"")
endif()
set(out "$ENV{DESTDIR}${prefix}/${GM_DATADIR}/applications/gravelmoor.desktop")
configure_file("${GM_DESKTOP_TEMPLATE}" "${out}" @ONLY)
message(STATUS "Installing: ${out}")
