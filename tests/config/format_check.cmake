# SPDX-License-Identifier: MIT
# Every C++ file of the project laid out as .clang-format says. Run as a script with
# -DSOURCE=<the source tree> -DCLANG_FORMAT=<the program>; it reads the folders of code only,
# so the build folders beside them are never searched.
set(sources "")
foreach(folder app assets bench quiz results tests toolkit)
    file(GLOB_RECURSE found "${SOURCE}/${folder}/*.cpp" "${SOURCE}/${folder}/*.h")
    list(APPEND sources ${found})
endforeach()
list(SORT sources)
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Not laid out as .clang-format says; '${CLANG_FORMAT} -i <file>' lays a file out")
endif()
