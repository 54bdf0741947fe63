# Run by CPack after it made the package: CPack gives a package with shared
# objects under /usr/lib an ldconfig call after install and removal, but the
# suite's libraries are private (lib/glimmora, opened by path), so ldconfig
# has nothing to learn, and a removal script would keep the package listed by
# dpkg after `apt-get remove`. The scripts are taken out again.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb -R "${package}" "${tree}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dpkg-deb could not open ${package}")
    endif()
    foreach(script postinst postrm)
        file(READ "${tree}/DEBIAN/${script}" text)
        string(REGEX REPLACE "[\t\n ]|#!/bin/sh|set -e|ldconfig|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|fi" "" rest "${text}")
        if(NOT rest STREQUAL "")
            message(FATAL_ERROR "${script} of ${package} does more than call ldconfig: ${text}")
        endif()
        file(REMOVE "${tree}/DEBIAN/${script}")
    endforeach()
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${tree}" "${package}"
                    OUTPUT_QUIET RESULT_VARIABLE failed)
    file(REMOVE_RECURSE "${tree}")
    if(failed)
        message(FATAL_ERROR "dpkg-deb could not rebuild ${package}")
    endif()
endforeach()
