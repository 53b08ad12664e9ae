// SPDX-License-Identifier: MIT
// Turns virtual-terminal processing on for the console it runs in, as a
// terminal such as Windows Terminal does, then runs the command given on
// its command line in that same console and exits with its status. With
// ZAMIENIACZ_CODE_PAGE set, the console's input and output code page is
// that one first, as `chcp` sets it; with ZAMIENIACZ_OUTPUT_FILE (a Windows
// path), the command's standard output is that file, made anew, while its
// input stays the console.
//     vt_launcher.exe zamieniacz.exe

#include <windows.h>

#include <cwchar>

namespace {

// The command line without this program's own name, as the user typed it.
wchar_t* command_after_own_name()
{
    wchar_t* line = GetCommandLineW();
    const bool quoted = *line == L'"';
    line += quoted ? 1 : 0;
    while (*line != L'\0' && *line != (quoted ? L'"' : L' ')) {
        ++line;
    }
    line += (*line == L'"') ? 1 : 0;
    while (*line == L' ') {
        ++line;
    }
    return line;
}

}  // namespace

int main()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode) == 0 ||
        SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) {
        return 120;
    }
    wchar_t code_page[16];
    if (GetEnvironmentVariableW(L"ZAMIENIACZ_CODE_PAGE", code_page, 16) > 0) {
        const auto page = static_cast<UINT>(std::wcstoul(code_page, nullptr, 10));
        if (SetConsoleCP(page) == 0 || SetConsoleOutputCP(page) == 0) {
            return 122;
        }
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    wchar_t output_file[MAX_PATH];
    if (GetEnvironmentVariableW(L"ZAMIENIACZ_OUTPUT_FILE", output_file, MAX_PATH) > 0) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        const HANDLE file = CreateFileW(output_file, GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return 123;
        }
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = file;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, command_after_own_name(), nullptr, nullptr, TRUE, 0, nullptr,
                       nullptr, &startup, &started) == 0) {
        return 121;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    return static_cast<int>(status);
}
