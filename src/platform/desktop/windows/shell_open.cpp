/*
 * Opens a file through the Windows shell's "open" verb and reports whether that started.
 */
#include "platform/desktop/shell_open.h"

#include <QDir>

#include <windows.h>

#include <shellapi.h>

bool OpenWithShell(const QString& filePath) {
    // Held in a variable because utf16() points into it and must stay valid through the call.
    const QString native = QDir::toNativeSeparators(filePath);
    const HINSTANCE started =
        ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(native.utf16()), nullptr,
                      nullptr, SW_SHOWNORMAL);
    // Success is any value above 32.
    return reinterpret_cast<INT_PTR>(started) > 32;
}
