// SPDX-License-Identifier: GPL-3.0-or-later
#include "probed.h"

#include <QDir>
#include <QFile>

#include <ctime>

namespace bench {

Probed::Probed(const display::XSession& x, const QString& program)
    : child_(std::make_unique<display::Child>(program, QStringList{}, x.environment(), false)) {}

void Probed::read() {
    const QByteArray all = child_->output();
    qsizetype end = all.lastIndexOf('\n');
    if (end < used_)
        return;
    for (const QByteArray& line : all.mid(used_, end - used_).split('\n')) {
        QList<QByteArray> words = line.trimmed().split(' ');
        if (words.isEmpty() || words.front().isEmpty())
            continue;
        Said said{words.takeFirst(), words};
        if (said.kind == "place" && said.fields.size() == 3)
            places_[said.fields[0]] = QPoint(said.fields[1].toInt(), said.fields[2].toInt());
        lines_ << said;
    }
    used_ = end + 1;
}

std::optional<Said> Probed::waitFor(const QByteArray& kind, const QByteArray& name, int timeoutMs) {
    std::optional<Said> found;
    display::waitUntil(
        [&] {
            read();
            for (; next_ < lines_.size(); ++next_) {
                const Said& said = lines_[next_];
                if (said.kind == kind &&
                    (name.isEmpty() || (!said.fields.isEmpty() && said.fields[0] == name))) {
                    found = said;
                    ++next_;
                    return true;
                }
            }
            return !child_->running();
        },
        timeoutMs);
    return found;
}

QList<Said> Probed::drain() {
    read();
    QList<Said> said = lines_.mid(next_);
    next_ = lines_.size();
    return said;
}

namespace {

long long statusField(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toLongLong();
    return -1;
}

} // namespace

long long residentKiB(qint64 pid) {
    return statusField(pid, "VmRSS");
}

long long peakResidentKiB(qint64 pid) {
    return statusField(pid, "VmHWM");
}

long long cpuNs(qint64 pid) {
    // The scheduler's own account of each thread, in ns.
    long long total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + '/' + task + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').front().toLongLong();
    }
    return total;
}

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

} // namespace bench
