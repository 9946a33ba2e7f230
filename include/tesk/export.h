// How the library's names are linked.
#pragma once

#if defined(_WIN32)
#define TESK_DLL_EXPORT __declspec(dllexport)
#define TESK_DLL_IMPORT __declspec(dllimport)
#else
#define TESK_DLL_EXPORT __attribute__((visibility("default")))
#define TESK_DLL_IMPORT TESK_DLL_EXPORT
#endif

/// Marks a class or function that is exported under its C++ name.
#if defined(TESK_CORE_BUILD)
#define TESK_CXX_API TESK_DLL_EXPORT
#else
#define TESK_CXX_API TESK_DLL_IMPORT
#endif

/// Declares a function or global that is exported under its plain name.
#define TESK_API extern "C" TESK_CXX_API
