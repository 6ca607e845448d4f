#include "platform/disk/written_files.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/windows/item_handles.h"
#include "platform/disk/written_file_list.h"

#include <QHash>

namespace {

// What shows that a file is still as the program left it.
struct LeftState {
    ItemIdentity identity;
    FileStamp stamp;
    friend bool operator==(const LeftState&, const LeftState&) = default;
};

// Every file the program has written, by its path, as it left it.
QHash<QString, LeftState> LeftFiles;

const QString Operation = QStringLiteral("Не удалось записать файл на диск");

std::optional<LeftState> StateOf(HANDLE handle) {
    const std::optional<ItemInfo> info = InfoOf(handle);
    if (!info || info->kind != ItemKind::File)
        return std::nullopt;
    return LeftState{info->identity, info->stamp};
}

std::optional<LeftState> StateAt(const QString& path) {
    const HANDLE handle = OpenItem(path, FILE_READ_ATTRIBUTES, false);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<LeftState> state = StateOf(handle);
    CloseHandle(handle);
    return state;
}

} // namespace

FileResult MakeDurable(const WrittenFile& file) {
    // Flushing takes a handle that may write; a link at the path is not followed.
    const HANDLE handle = OpenItem(file.path, GENERIC_WRITE | FILE_READ_ATTRIBUTES, false);
    if (handle == INVALID_HANDLE_VALUE && !IsMissingError(GetLastError()))
        return FileFailure{Operation, file.shown, ReasonText(int(GetLastError()))};
    const std::optional<LeftState> state =
        handle == INVALID_HANDLE_VALUE ? std::nullopt : StateOf(handle);
    if (!state || state->identity != file.identity) {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        return FileFailure{Operation, file.shown,
                           QStringLiteral("Файл удалён или заменён другой программой, пока "
                                          "создавался альбом.")};
    }
    const BOOL flushed = FlushFileBuffers(handle);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!flushed && error != ERROR_INVALID_FUNCTION && error != ERROR_WRITE_PROTECT)
        return FileFailure{Operation, file.shown, ReasonText(int(error))};
    return std::nullopt;
}

void NoteWrittenFile(NativeHandle handle, const QString& path, const QString& shown) {
    // Windows starts writing a closed file's data by itself; the wait comes
    // once, for all files together.
    const std::optional<LeftState> state = StateOf(reinterpret_cast<HANDLE>(handle));
    AddWrittenFile({path, state ? state->identity : ItemIdentity{}, shown});
    if (state)
        LeftFiles.insert(path, *state);
}

void RememberFileAsLeft(const QString& path) {
    if (const std::optional<LeftState> state = StateAt(path))
        LeftFiles.insert(path, *state);
}

bool IsAsThisProgramLeftIt(const QString& path) {
    const auto left = LeftFiles.constFind(path);
    return left != LeftFiles.cend() && StateAt(path) == *left;
}
