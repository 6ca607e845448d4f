/*
 * Writes one new file from opening to closing. OpenWith creates it and keeps the names used in
 * failure reports; Write and Sync return nothing but keep a failure, which stops later writes and
 * is handed over by Close. A caller must therefore look at the result of Close to know whether the
 * bytes were written. Close also passes the file to the records of written files.
 */
#include "platform/disk/output_file.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/windows/item_handles.h"
#include "platform/disk/windows/wide_paths.h"
#include "platform/disk/written_files.h"

#include <algorithm>

namespace {

HANDLE HandleOf(NativeHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// What a failed open means for a name that is not a plain file, or for a file
// marked read-only.
QString OpenReason(DWORD error, const QString& path) {
    // The kind is asked first because the system's error does not tell what holds the name. The
    // caller's error comes in as a value, so the calls made here cannot overwrite it.
    const ItemKind kind = KindOf(path);
    if (kind == ItemKind::Link || kind == ItemKind::Folder || kind == ItemKind::Special)
        return QStringLiteral("Это имя занято, там %1; программа записывает только обычные файлы.")
            .arg(KindName(kind));
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY))
        return QStringLiteral("Файл защищён от записи: в его свойствах отмечено «Только чтение».");
    return ReasonText(int(error));
}

} // namespace

// Only frees the handle: without Close the file is not recorded, and a kept failure is lost.
OutputFile::~OutputFile() {
    if (handle_ != NoHandle)
        CloseHandle(HandleOf(handle_));
}

// Needs an object that is not open, and clears what the previous file left. A failure to open is
// returned but not kept, so a Close after it reports nothing.
FileResult OutputFile::OpenWith(const QString& path, const QString& shown, const QString& operation,
                                const QString& from) {
    Q_ASSERT(handle_ == NoHandle);
    path_ = path;
    shown_ = shown;
    operation_ = operation;
    from_ = from;
    failure_.reset();
    synced_ = false;
    // Always a new file: nothing that stood there, a link, a junction or a
    // user's file, is ever opened. Others may read it meanwhile.
    const HANDLE handle = CreateFileW(
        WidePath(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
        CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FileFailure{operation, shown, OpenReason(GetLastError(), path), from};
    // A successful open may still have reached something other than a disk file, such as a device.
    // There is no system error to report then, so a general code is passed.
    const std::optional<ItemInfo> info = InfoOf(handle);
    if (!info || info->kind != ItemKind::File) {
        CloseHandle(handle);
        return FileFailure{operation, shown, OpenReason(ERROR_INVALID_PARAMETER, path), from};
    }
    handle_ = NativeHandle(handle);
    return std::nullopt;
}

// Moves the pointer to the start and cuts the file there, so the next Write begins at offset 0. A
// file that is already empty is not cut.
FileResult OutputFile::Empty() {
    const HANDLE handle = HandleOf(handle_);
    if (!SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        return FailureOf(int(GetLastError()));
    LARGE_INTEGER size{};
    if (GetFileSizeEx(handle, &size) && size.QuadPart == 0)
        return std::nullopt;
    if (!SetEndOfFile(handle))
        return FailureOf(int(GetLastError()));
    return std::nullopt;
}

ItemIdentity OutputFile::Identity() const {
    const std::optional<ItemInfo> info = InfoOf(HandleOf(handle_));
    return info ? info->identity : ItemIdentity{};
}

void OutputFile::Write(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0 && !failure_) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so large data goes in parts of at most 1 GiB: 2.5 GiB
        // becomes 1, 1 and 0.5.
        const DWORD part = DWORD(std::min<qsizetype>(left, 1 << 30));
        if (!WriteFile(HandleOf(handle_), data, part, &written, nullptr)) {
            KeepFailure(int(GetLastError()));
            continue;
        }
        // Advances by what was really written, so a partial write continues with the remaining
        // bytes.
        data += written;
        left -= written;
    }
}

void OutputFile::Sync() {
    if (!failure_ && !FlushFileBuffers(HandleOf(handle_)))
        KeepFailure(int(GetLastError()));
    synced_ = true;
}

// A second call, with no handle left, only repeats the kept failure.
FileResult OutputFile::Close() {
    if (handle_ == NoHandle)
        return failure_;
    // Written in part or whole, the file is the program's own now.
    if (!synced_)
        NoteWrittenFile(handle_, path_, shown_);
    if (!CloseHandle(HandleOf(handle_)))
        KeepFailure(int(GetLastError()));
    // Cleared even if closing failed, so that the destructor does not close the handle again.
    handle_ = NoHandle;
    // Closing may set the file's times once more.
    RememberFileAsLeft(path_);
    return failure_;
}
