# SPDX-License-Identifier: MIT
# The pixels compiled into the program (assets/generated) against what embed_icon makes of
# the icon files now. Run as a script with -DEMBED_ICON=<embed_icon> -DSOURCE=<the source
# tree> -DOUTPUT=<a folder of the build>.
set(stale "")
foreach(pair "icon.ico;programIconImages" "emblem.ico;emblemImages")
    list(GET pair 0 icon)
    list(GET pair 1 function)
    set(made "${OUTPUT}/${function}.cpp")
    execute_process(COMMAND "${EMBED_ICON}" "${SOURCE}/assets/${icon}" "${made}" ${function}
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${made}" "${SOURCE}/assets/generated/${function}.cpp"
                    RESULT_VARIABLE differs)
    if(differs)
        string(APPEND stale "\n  ${EMBED_ICON} assets/${icon} assets/generated/${function}.cpp ${function}")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "assets/generated is not what the icon files give; in the source tree, run:${stale}")
endif()
