# Long forms of the harnesses (soak and fuzz runs) carry the labels `soak`
# and `fuzz`. CTest runs every test it knows when no label is given, and a
# test preset cannot exclude a label that a later -L asks for, so these are
# registered only when ctest itself was started with -L: `ctest --preset
# asan -L soak` runs them, a plain `ctest --preset asan` stays quick. The
# check reads ctest's own command line while it loads the test list.

# gm_long_test(NAME name LABEL label TIMEOUT seconds COMMAND command [args...]
#              [PROPERTIES property value ...])
function(gm_long_test)
    cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "COMMAND;PROPERTIES" ${ARGN})
    set(line "add_test([==[${T_NAME}]==]")
    foreach(arg IN LISTS T_COMMAND)
        string(APPEND line " [==[${arg}]==]")
    endforeach()
    string(APPEND line ")\nset_tests_properties([==[${T_NAME}]==] PROPERTIES LABELS ${T_LABEL} "
                       "TIMEOUT ${T_TIMEOUT} SKIP_RETURN_CODE 77 ${T_PROPERTIES})\n")
    set_property(DIRECTORY APPEND_STRING PROPERTY GM_LONG_TESTS "${line}")
endfunction()

# Call once at the end of a directory that declared long tests.
function(gm_register_long_tests)
    get_property(body DIRECTORY PROPERTY GM_LONG_TESTS)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/long_tests.cmake)
    # "-L" as its own argument or joined to its value, but not "-LE";
    # or "--label-regex". The command line is NUL-separated, read as hex.
    file(GENERATE OUTPUT ${file} CONTENT "set(gm_cmdline \"\")
if(EXISTS /proc/self/cmdline)
    file(READ /proc/self/cmdline gm_cmdline HEX)
endif()
if(gm_cmdline MATCHES \"^(..)*002d4c([0-35-9a-f].|4[0-46-9a-f])\" OR
   gm_cmdline MATCHES \"^(..)*002d2d6c6162656c2d7265676578(00|3d)\")
${body}endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
