# Writes the version header the program reports with --version: the project's version, and the
# git revision when SOURCE_DIR is the top of a git checkout. Without git, or in a source tree that
# is not a checkout (a tarball, even one unpacked inside some other checkout), the revision is
# empty. Runs at every build; the header is rewritten only when its text changes, so nothing
# recompiles otherwise.
#   cmake -DSOURCE_DIR=... -DOUTPUT=.../FogshotVersion.h -DVERSION=0.1 -P WriteVersion.cmake
set(revision "")
set(modified 0)
find_program(FOGSHOT_GIT git)
if(FOGSHOT_GIT)
    execute_process(COMMAND "${FOGSHOT_GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE top RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${SOURCE_DIR}" source)
        if(top STREQUAL source)
            execute_process(COMMAND "${FOGSHOT_GIT}" -C "${SOURCE_DIR}" rev-parse --short=7 HEAD
                            OUTPUT_VARIABLE head RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE
                            ERROR_QUIET)
            if(NOT failed AND head MATCHES "^[0-9a-f]+$")
                set(revision "${head}")
                # No optional locks: a build never holds up git commands running in the checkout.
                execute_process(COMMAND "${FOGSHOT_GIT}" --no-optional-locks -C "${SOURCE_DIR}" status
                                        --porcelain --untracked-files=no
                                OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
                if(NOT failed AND NOT changes STREQUAL "")
                    set(modified 1)
                endif()
            endif()
        endif()
    endif()
endif()

set(text "// Written by cmake/WriteVersion.cmake at build time.\n"
         "#pragma once\n"
         "#define FOGSHOT_VERSION \"${VERSION}\"\n"
         "#define FOGSHOT_REVISION \"${revision}\"\n"
         "#define FOGSHOT_MODIFIED ${modified}\n")
string(CONCAT text ${text})
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
