# SPDX-License-Identifier: MIT
# The compiler warnings each of the project's own targets is built with; with
# TIVERON_WERROR they are errors. Given per target, so that targets of other projects
# brought into the build keep their own.
function(tiveron_warnings)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                 $<$<BOOL:${TIVERON_WERROR}>:-Werror>)
    endforeach()
endfunction()
