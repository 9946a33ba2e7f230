set(TESK_BUILD_NUMBER 0 CACHE STRING "The build number in the library's version stamp")

# Defines TESK_BUILD_STAMP for one source file: "month/day/year(build revision)", as of the configuration.
function(tesk_build_stamp source)
  execute_process(COMMAND git rev-parse --short HEAD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(revision STREQUAL "")
    set(revision unknown)
  endif()
  string(TIMESTAMP date "%m/%d/%Y" UTC)
  set_property(SOURCE ${source} APPEND PROPERTY
    COMPILE_DEFINITIONS TESK_BUILD_STAMP="${date}\(${TESK_BUILD_NUMBER} ${revision}\)")
endfunction()
