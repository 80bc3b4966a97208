# SPDX-License-Identifier: MIT
# The site address is shown in every caption (built as Latin-1 text), written into the
# AppStream metainfo and handed to the desktop's opener, so only plain printable ASCII is
# allowed, and none of the characters that a caption, an XML file or an opener might read
# as something other than part of the address.
function(tiveron_check_site_address address)
    set(problem "")
    if(address MATCHES "[^!-~]")
        set(problem "it may hold printable ASCII characters only, and no spaces")
    elseif(address MATCHES "[\"'<>&\\\\]")
        set(problem "it may not hold quotes, \"<\", \">\", \"&\" or a backslash")
    elseif(NOT address MATCHES "^http://[^/]+/(.*/)?$")
        set(problem "it must be an absolute http:// address ending in \"/\"")
    endif()
    if(problem)
        message(FATAL_ERROR "SITE_ADDRESS \"${address}\" is not usable: ${problem}")
    endif()
endfunction()

# `cmake -DSITE_ADDRESS=... -P SiteAddress.cmake` checks one address on its own.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    tiveron_check_site_address("${SITE_ADDRESS}")
endif()
