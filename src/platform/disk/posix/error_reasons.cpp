/*
 * Turns an errno value into the reason text of a failure, giving codes with the same meaning for
 * the user one text and leaving the rest to Qt's system message.
 */
#include "platform/disk/error_reasons.h"

#include "platform/disk/reason_texts.h"

#include <QtGlobal>

#include <cerrno>

QString ReasonText(int error) {
    switch (error) {
    case ENOSPC:
        return TextOf(Reason::NoSpace);
#ifdef EDQUOT
    case EDQUOT:
        return TextOf(Reason::Quota);
#endif
    case EACCES:
    case EPERM:
        return TextOf(Reason::NoAccess);
    case EROFS:
        return TextOf(Reason::ReadOnlyDisk);
    case ENOENT:
        return TextOf(Reason::NotFound);
    case ENAMETOOLONG:
        return TextOf(Reason::TooLong);
    case EEXIST:
    // POSIX lets a system report a folder that still holds items with either code.
    case ENOTEMPTY:
        return TextOf(Reason::NameTaken);
    case EBUSY:
    case ETXTBSY:
        return TextOf(Reason::Busy);
    case EXDEV:
        return TextOf(Reason::OtherDisk);
    case EIO:
        return TextOf(Reason::DeviceError);
    default:
        return qt_error_string(error);
    }
}

bool IsAccessDenied(int error) {
    return error == EACCES || error == EPERM;
}
