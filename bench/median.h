#pragma once

#include <QList>
#include <QString>

#include <algorithm>

// The middle of the measured values, which a single slow round cannot move.
inline double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The spread of the measured values, in milliseconds: min, median and max.
inline QString Spread(const QList<double>& values) {
    return QStringLiteral("min %1, median %2, max %3 ms")
        .arg(*std::min_element(values.begin(), values.end()), 0, 'f', 2)
        .arg(Median(values), 0, 'f', 2)
        .arg(*std::max_element(values.begin(), values.end()), 0, 'f', 2);
}
