#pragma once

#include <QList>

#include <algorithm>

// The middle of the measured values, which a single slow round cannot move.
inline double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
