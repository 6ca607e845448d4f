#include "platform/disk/error_reasons.h"

#include <QtGlobal>

#include <cerrno>

QString ReasonText(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("На диске не осталось места.");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("Исчерпана дисковая квота пользователя.");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("Нет прав доступа.");
    case EROFS:
        return QStringLiteral("Диск доступен только для чтения.");
    case ENOENT:
        return QStringLiteral("Файл или папка не найдены.");
    case ENAMETOOLONG:
        return QStringLiteral("Слишком длинное имя или путь.");
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("Такое имя уже занято.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Файл или папка заняты.");
    case EXDEV:
        return QStringLiteral("Файл нельзя перенести на другой диск.");
    case EIO:
        return QStringLiteral("Ошибка ввода-вывода: диск или карта памяти не отвечают.");
    default:
        return qt_error_string(error);
    }
}

bool IsAccessDenied(int error) {
    return error == EACCES || error == EPERM;
}
