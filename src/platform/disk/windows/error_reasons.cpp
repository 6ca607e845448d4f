/*
 * Turns a Windows error code into the sentence shown to the user. Codes that mean the same to the
 * user share a case, whose text comes from TextOf or is worded here for Windows. Any other code
 * goes to SystemText, which asks the system and falls back on a sentence with the bare number.
 * Codes arrive as int and are cast back to DWORD before they are compared.
 */
#include "platform/disk/error_reasons.h"

#include "platform/disk/reason_texts.h"
#include "platform/disk/windows/wide_paths.h"

#include <windows.h>

namespace {

// Not among MinGW's names of the system's errors.
constexpr DWORD DiskQuotaExceeded = 1295;

// The system's own text in the user's language, where it has one.
QString SystemText(DWORD error) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // `text`, hence the cast of a pointer to the pointer. Inserts are ignored because no arguments
    // are passed for placeholders such as %1.
    const DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (size == 0 || !text)
        return QStringLiteral("Ошибка Windows %1.").arg(error);
    // System messages end with a line break, which would spoil a sentence shown inside other text.
    // The buffer belongs to this function and is released with LocalFree once the string is made.
    const QString reason = FromWide(text, size).trimmed();
    LocalFree(text);
    return reason;
}

} // namespace

QString ReasonText(int code) {
    const DWORD error = DWORD(code);
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return TextOf(Reason::NoSpace);
    case DiskQuotaExceeded:
        return TextOf(Reason::Quota);
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return TextOf(Reason::NoAccess);
    case ERROR_WRITE_PROTECT:
        return TextOf(Reason::ReadOnlyDisk);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return TextOf(Reason::NotFound);
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return TextOf(Reason::TooLong);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return QStringLiteral("Windows не допускает такое имя: в нём есть знак \\ / : * ? \" < > | "
                              "или оно оканчивается точкой или пробелом.");
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
        return TextOf(Reason::NameTaken);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return QStringLiteral("Файл открыт в другой программе. Закройте его там и попробуйте "
                              "снова.");
    case ERROR_BUSY:
    case ERROR_DRIVE_LOCKED:
        return TextOf(Reason::Busy);
    case ERROR_NOT_SAME_DEVICE:
        return TextOf(Reason::OtherDisk);
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_INVALID_DRIVE:
        return QStringLiteral("Диск недоступен: его отключили или вынули.");
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return TextOf(Reason::DeviceError);
    default:
        return SystemText(error);
    }
}

// These are the two codes that ReasonText words as Reason::NoAccess; keep both lists in step.
bool IsAccessDenied(int code) {
    const DWORD error = DWORD(code);
    return error == ERROR_ACCESS_DENIED || error == ERROR_PRIVILEGE_NOT_HELD;
}
