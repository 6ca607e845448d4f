#include "platform/desktop/file_opener.h"

#include <QDir>

#include <windows.h>

#include <shellapi.h>

bool OpenWithDesktopProgram(const QString& filePath) {
    // The shell hands the file to the program its kind is opened with and
    // says at once whether there is one.
    const QString native = QDir::toNativeSeparators(filePath);
    const HINSTANCE started =
        ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(native.utf16()), nullptr,
                      nullptr, SW_SHOWNORMAL);
    // Success is any value above 32.
    return reinterpret_cast<INT_PTR>(started) > 32;
}
