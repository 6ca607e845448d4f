#include "platform/disk/read_file.h"

#include "platform/disk/windows/item_handles.h"

#include <fcntl.h>
#include <io.h>

bool OpenForReading(const QString& path, QFile& file, int* error) {
    const auto fail = [error](DWORD code) {
        if (error)
            *error = int(code);
        return false;
    };
    const HANDLE handle = OpenItem(path, GENERIC_READ, true);
    if (handle == INVALID_HANDLE_VALUE)
        return fail(GetLastError());
    // Only a file on a disk: a device or a pipe never blocks a reader.
    const std::optional<ItemInfo> info = InfoOf(handle);
    if (!info || info->kind != ItemKind::File) {
        CloseHandle(handle);
        return fail(ERROR_INVALID_FUNCTION);
    }
    // The toolkit and libjpeg read through a descriptor of the C library,
    // which owns the handle from here on.
    const int descriptor = _open_osfhandle(intptr_t(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return fail(ERROR_TOO_MANY_OPEN_FILES);
    }
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    _close(descriptor);
    return fail(ERROR_INVALID_HANDLE);
}

std::optional<FileStamp> StampOf(const QString& path) {
    const HANDLE handle = OpenItem(path, FILE_READ_ATTRIBUTES, true);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<ItemInfo> info = InfoOf(handle);
    CloseHandle(handle);
    if (!info || info->kind != ItemKind::File)
        return std::nullopt;
    return info->stamp;
}
