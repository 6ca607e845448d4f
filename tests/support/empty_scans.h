#pragma once

#include <QByteArray>

// A progressive JPEG with `count` scans of no data put in before its end, as
// hostile files hold thousands: each one is a first AC scan of the first
// component, so that a decoder without a bound goes through the whole frame
// for every one of them.
QByteArray WithEmptyScans(const QByteArray& jpeg, int count);
