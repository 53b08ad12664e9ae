# SPDX-License-Identifier: MIT
# A tool a configuration cannot do without, looked for when it is configured
# rather than found missing deep in the build, with the Debian package that
# brings it named.
#     zamieniacz_required_tool(gzip gzip gzip "to compress the manual pages")
function(zamieniacz_required_tool variable program package purpose)
    find_program(${variable} NAMES ${program})
    if(NOT ${variable})
        message(FATAL_ERROR "${program} is needed ${purpose}, and is not installed: "
            "it comes with the Debian package ${package} "
            "(as root: apt-get install ${package}, or tools/install-deps ${package})")
    endif()
endfunction()
