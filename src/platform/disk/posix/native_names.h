#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Names on the disk are bytes, nearly always UTF-8 but not always: names
// copied from old disks and archives carry Windows-1251 or Latin-1 bytes, and
// a name may begin with a byte-order mark. The toolkit's own decoding drops
// a leading mark and turns such bytes into U+FFFD, so its name would reach
// another file or none. These two turn every name into a text and back into
// the same bytes, so a listed name always reaches its own file again.

// The text of a name: UTF-8 as it stands, a leading U+FEFF included; each
// byte of a sequence that is no UTF-8 becomes U+DC80 + (byte - 0x80), a low
// surrogate without a high one before it, which no valid name decodes to.
QString NameFromNative(QByteArrayView bytes);

// The bytes of a name or a path: the inverse of NameFromNative. Any other
// lone surrogate, which no listing gives, becomes U+FFFD.
QByteArray NativeName(QStringView text);

// The path as the system's calls take it, without a final '/'.
QByteArray NativePath(const QString& path);
