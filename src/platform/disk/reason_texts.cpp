/*
 * Gives each reason of a failed file operation its fixed Russian sentence, complete with its full
 * stop, so it can be shown as it stands.
 */
#include "platform/disk/reason_texts.h"

QString TextOf(Reason reason) {
    // There is no default label, so a compiler that warns of unhandled enumerators can point out a
    // new reason that has no text.
    switch (reason) {
    case Reason::NoSpace:
        return QStringLiteral("На диске не осталось места.");
    case Reason::Quota:
        return QStringLiteral("Исчерпана дисковая квота пользователя.");
    case Reason::NoAccess:
        return QStringLiteral("Нет прав доступа.");
    case Reason::ReadOnlyDisk:
        return QStringLiteral("Диск доступен только для чтения.");
    case Reason::NotFound:
        return QStringLiteral("Файл или папка не найдены.");
    case Reason::TooLong:
        return QStringLiteral("Слишком длинное имя или путь.");
    case Reason::NameTaken:
        return QStringLiteral("Такое имя уже занято.");
    case Reason::Busy:
        return QStringLiteral("Файл или папка заняты.");
    case Reason::OtherDisk:
        return QStringLiteral("Файл нельзя перенести на другой диск.");
    case Reason::DeviceError:
        return QStringLiteral("Ошибка ввода-вывода: диск или карта памяти не отвечают.");
    }
    // Reached only by a value that is none of the enumerators.
    return QString();
}
