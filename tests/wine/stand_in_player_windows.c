/* Stands in for the Windows player in the Wine launch test. Writes to "<own path>.report", the
   fields ended by a NUL: its command line in UTF-8, the same in code page 932, its current folder
   in UTF-8, and "opened" or "not opened" for the target (the command line after the program
   name, without the trailing switches " *x"). The report appears whole, by a rename. */
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

static void append(char** report, size_t* length, const wchar_t* text, UINT codePage) {
    const int size = WideCharToMultiByte(codePage, 0, text, -1, NULL, 0, NULL, NULL);
    *report = realloc(*report, *length + (size_t)size);
    WideCharToMultiByte(codePage, 0, text, -1, *report + *length, size, NULL, NULL);
    *length += (size_t)size; /* the NUL included */
}

/* The arguments part of a command line: after the program name, which may be quoted. */
static const wchar_t* afterProgramName(const wchar_t* line) {
    if (*line == L'"') {
        line = wcschr(line + 1, L'"');
        line = line == NULL ? L"" : line + 1;
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') {
            ++line;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

static int targetOpens(const wchar_t* commandLine) {
    wchar_t* target = _wcsdup(afterProgramName(commandLine));
    size_t length = wcslen(target);
    while (length >= 3 && target[length - 3] == L' ' && target[length - 2] == L'*') {
        length -= 3;
    }
    target[length] = L'\0';
    const HANDLE file = CreateFileW(target, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, NULL);
    free(target);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    CloseHandle(file);
    return 1;
}

int main(void) {
    const wchar_t* commandLine = GetCommandLineW();
    wchar_t folder[MAX_PATH];
    wchar_t reportPath[MAX_PATH + 16];
    wchar_t partPath[MAX_PATH + 32];
    if (GetCurrentDirectoryW(MAX_PATH, folder) == 0 ||
        GetModuleFileNameW(NULL, reportPath, MAX_PATH) == 0) {
        return 1;
    }
    wcscat(reportPath, L".report");
    wcscpy(partPath, reportPath);
    wcscat(partPath, L".part");

    char* report = NULL;
    size_t length = 0;
    append(&report, &length, commandLine, CP_UTF8);
    append(&report, &length, commandLine, 932);
    append(&report, &length, folder, CP_UTF8);
    append(&report, &length, targetOpens(commandLine) ? L"opened" : L"not opened", CP_UTF8);

    const HANDLE file =
        CreateFileW(partPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    const BOOL ok = file != INVALID_HANDLE_VALUE && WriteFile(file, report, (DWORD)length, &written, NULL) &&
                    written == length;
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    free(report);
    return ok && MoveFileExW(partPath, reportPath, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
