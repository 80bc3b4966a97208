# SPDX-License-Identifier: MIT
# Addresses the build accepts and refuses as SITE_ADDRESS, each checked by the same
# configure-time rule the build applies. Run as: cmake -DCHECK=<SiteAddress.cmake> -P this file
set(accepted
    "http://orvantel.example/"
    "http://example.org/quiz/"
    "http://example.org/a/b/"
    "http://xn--e1aybc.example/"
    "http://host.example:8080/"
    "http://example.org/~user/?x=1/")
set(refused
    "http://тиверон.example/"
    "http://orvantel.example/ü/"
    "http://orvantel example/"
    "http://orvantel.example/\t/"
    "http://orvantel.example/\"/"
    "http://orvantel.example/'/"
    "http://orvantel.example/<b>/"
    "http://orvantel.example/a&b/"
    "http://orvantel.example\\evil/"
    "https://orvantel.example/"
    "http://orvantel.example"
    "http://orvantel.example/page"
    "http:///"
    "")

set(failures "")
foreach(address IN LISTS accepted)
    execute_process(COMMAND ${CMAKE_COMMAND} "-DSITE_ADDRESS=${address}" -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        string(APPEND failures "refused but good: \"${address}\"\n")
    endif()
endforeach()
foreach(address IN LISTS refused)
    execute_process(COMMAND ${CMAKE_COMMAND} "-DSITE_ADDRESS=${address}" -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    if(result EQUAL 0)
        string(APPEND failures "accepted but bad: \"${address}\"\n")
    elseif(NOT error MATCHES "SITE_ADDRESS")
        string(APPEND failures "refused without naming SITE_ADDRESS: \"${address}\"\n${error}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
