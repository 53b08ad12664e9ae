// SPDX-License-Identifier: MIT
#include "arguments.hpp"

#include <windows.h>

// The C runtime's own reading of the command line into wide words, by the
// rules that give `argv`, without the ANSI code page (msvcrt.dll; mingw-w64's
// start-up code calls it for wmain). CommandLineToArgvW would do as well, but
// would load shell32.dll and its dependents, which nearly doubles the time a
// run takes to start.
struct StartupInfo {
    int new_mode;
};
extern "C" __declspec(dllimport) int __cdecl __wgetmainargs(int* argc, wchar_t*** argv,
                                                            wchar_t*** environment,
                                                            int expand_wildcards,
                                                            StartupInfo* startup);

namespace {

std::string utf8(const wchar_t* wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();  // the terminating NUL
    return text;
}

}  // namespace

std::vector<std::string> typed_arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** words = nullptr;
    wchar_t** environment = nullptr;
    StartupInfo startup{0};
    if (__wgetmainargs(&count, &words, &environment, 0, &startup) < 0 || words == nullptr) {
        // Out of memory: the runtime's narrow reading is all there is.
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    }
    std::vector<std::string> arguments;
    for (int index = 1; index < count; ++index) {
        arguments.push_back(utf8(words[index]));
    }
    // "/?" alone asks for the help, as every Windows console program takes it.
    if (arguments.size() == 1 && arguments.front() == "/?") {
        return {"--help"};
    }
    return arguments;
}
