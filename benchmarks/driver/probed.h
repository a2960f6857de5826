// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark build of the program on the benchmarks' X server, and what it
// tells of itself on its output, one line to an event (see probe.cpp).
#pragma once

#include "child.h"
#include "xsession.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPoint>

#include <memory>
#include <optional>

namespace bench {

// One line: its kind, then its fields.
struct Said {
    QByteArray kind;
    QList<QByteArray> fields;
    long long number(int k) const { return k < fields.size() ? fields[k].toLongLong() : -1; }
};

class Probed {
public:
    Probed(const display::XSession& x, const QString& program);
    bool running() const { return child_->running(); }
    qint64 pid() const { return child_->pid(); }

    // The next line of that kind, whose first field is `name` if one is
    // given, from where the last wait stopped; nothing within the time.
    std::optional<Said> waitFor(const QByteArray& kind, const QByteArray& name = {},
                                int timeoutMs = 10000);
    // Every line said since the last wait, and the wait's place moved past them.
    QList<Said> drain();
    // Where the window last exposed has that control, on the screen.
    QPoint place(const QByteArray& control) const { return places_.value(control); }

private:
    void read();

    std::unique_ptr<display::Child> child_;
    QByteArray pending_;
    qsizetype used_ = 0; // bytes of the output already split into lines
    QList<Said> lines_;
    qsizetype next_ = 0; // the first line not waited past
    QMap<QByteArray, QPoint> places_;
};

// Resident memory of a process now and at its peak, KiB.
long long residentKiB(qint64 pid);
long long peakResidentKiB(qint64 pid);
// CPU time of all its threads so far, ns.
long long cpuNs(qint64 pid);
// CLOCK_MONOTONIC, ns: the probe's clock.
long long monotonicNs();

} // namespace bench
