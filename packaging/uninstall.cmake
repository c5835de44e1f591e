# Removes what the last `cmake --install` of a build put in place, as its install manifest
# lists it, and the folders that leaves empty below the prefix (the folder the listed files
# share), which stays:
#   cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
# (the build's target uninstall: cmake --build <build> --target uninstall)
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to remove: ${MANIFEST} is missing (run cmake --install first).")
endif()
file(STRINGS "${MANIFEST}" installed)
if(NOT installed)
    message(FATAL_ERROR "Nothing to remove: ${MANIFEST} lists no file.")
endif()

# The prefix: the deepest folder that holds every listed file.
list(GET installed 0 first)
get_filename_component(prefix "${first}" DIRECTORY)
foreach(path IN LISTS installed)
    string(FIND "${path}" "${prefix}/" at)
    while(NOT at EQUAL 0)
        get_filename_component(prefix "${prefix}" DIRECTORY)
        string(FIND "${path}" "${prefix}/" at)
    endwhile()
endforeach()

foreach(path IN LISTS installed)
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
    endif()
endforeach()
# Then each listed file's folders, from the deepest up, while they are empty.
foreach(path IN LISTS installed)
    get_filename_component(folder "${path}" DIRECTORY)
    while(NOT folder STREQUAL prefix AND IS_DIRECTORY "${folder}")
        file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
        if(left)
            break()
        endif()
        message(STATUS "Removing ${folder}/")
        file(REMOVE_RECURSE "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
