# Run by CPack on the staged tree of the Debian package, before the package is made.
# It does what Debian's own packaging helpers would do to the installed files:
# - manual pages compressed with gzip -9n (no name or time stamp, so the package is
#   reproducible);
# - the program and its library without the .comment and .note sections, which hold only
#   the compiler's name, and the library also without symbols it does not export.
# CPack has already stripped the debugging symbols (CPACK_STRIP_FILES).
set(root "${CPACK_TEMPORARY_DIRECTORY}")

file(GLOB_RECURSE pages LIST_DIRECTORIES false "${root}/*/share/man/*")
foreach(page IN LISTS pages)
    if(NOT page MATCHES "\\.gz$")
        execute_process(COMMAND gzip -9n "${page}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "gzip ${page} failed")
        endif()
    endif()
endforeach()

find_program(TVL_STRIP NAMES strip REQUIRED)
file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/*")
foreach(file IN LISTS files)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")   # not ELF
        continue()
    endif()
    set(args --remove-section=.comment --remove-section=.note)
    if(file MATCHES "\\.so$")
        list(APPEND args --strip-unneeded)
    endif()
    execute_process(COMMAND "${TVL_STRIP}" ${args} "${file}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "strip ${file} failed")
    endif()
endforeach()
