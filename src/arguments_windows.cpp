// SPDX-License-Identifier: MIT
#include "arguments.hpp"
#include "utf16.hpp"

#include <windows.h>

#include <cwchar>
#include <string_view>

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

// Windows' wide characters are UTF-16 units.
std::string utf8(const wchar_t* wide)
{
    return utf8_from_utf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide), std::wcslen(wide)));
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
