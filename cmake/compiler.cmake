# The language, the warnings and the arithmetic that every target of the project shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(WIN32)
  add_compile_definitions(NOMINMAX _CRT_SECURE_NO_WARNINGS)
endif()

if(MSVC)
  add_compile_options(/W4 /fp:precise)
  return()
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# Some exports have a plain name and a C++ result.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-return-type-c-linkage>)

# Stored models depend on the last bit of a result, so a * b + c is never fused.
add_compile_options(-ffp-contract=off)

# The interface passes every owning pointer as void**, whatever its type.
add_compile_options(-fno-strict-aliasing)

# Line tables for stack walks, in the form that Wine's dbghelp reads too.
add_compile_options(-gdwarf-4 -g1)

if(MINGW)
  add_link_options(-static) # no compiler runtime has to be shipped beside the DLL

  # GCC spills AVX registers with aligned moves, to a stack that it cannot align to 32 bytes on Windows.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wa,-muse-unaligned-vector-move>)
endif()

if(NOT WIN32)
  add_compile_options(-fno-plt) # a call into another library is one indirect call, as it is on Windows
endif()

if(TESK_SANITIZERS)
  add_compile_options(-fsanitize=${TESK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${TESK_SANITIZERS})
endif()
