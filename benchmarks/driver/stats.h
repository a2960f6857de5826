// SPDX-License-Identifier: GPL-3.0-or-later
// Medians and extremes of the benchmarks' samples.
#pragma once

#include <QList>

#include <algorithm>

namespace bench {

inline double median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double largest(const QList<double>& values) {
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace bench
