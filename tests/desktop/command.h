// SPDX-License-Identifier: GPL-3.0-or-later
// A command of the system run to its end, as the desktop tests run the
// validators, the installer and the program.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace desktop {

struct Outcome {
    bool ended = false;   // by itself, before the time ran out
    bool crashed = false; // by a signal
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// At most timeoutMs, within the suite's own limit; a command still running then is
// killed by its process id.
inline Outcome
run(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int timeoutMs = 20000) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(program, arguments);
    Outcome o;
    o.ended = p.waitForFinished(timeoutMs);
    if (!o.ended) {
        p.kill();
        p.waitForFinished(3000);
    }
    o.crashed = p.exitStatus() == QProcess::CrashExit;
    o.status = p.exitCode();
    o.out = p.readAllStandardOutput();
    o.err = p.readAllStandardError();
    return o;
}

} // namespace desktop
