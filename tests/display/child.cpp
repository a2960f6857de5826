// SPDX-License-Identifier: GPL-3.0-or-later
#include "child.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace display {

namespace {

void dieWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Still running: there, and not a zombie waiting for its parent.
bool alive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the state follows the name's closing parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && line.at(close + 2) != 'Z';
}

bool waitForDeath(qint64 pid, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (alive(pid)) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

Child::Child(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment, bool mergeOutput)
    : process_(std::make_unique<QProcess>()) {
    process_->setProcessEnvironment(environment);
    process_->setProcessChannelMode(mergeOutput ? QProcess::MergedChannels
                                                : QProcess::SeparateChannels);
    process_->setChildProcessModifier(dieWithParent);
    process_->start(program, arguments);
    process_->waitForStarted(10000);
}

Child::~Child() {
    end();
}

bool Child::started() const {
    return process_->state() != QProcess::NotRunning ||
           process_->error() != QProcess::FailedToStart;
}

qint64 Child::pid() const {
    return process_->processId();
}

bool Child::running() const {
    // Looks again, event loop or not.
    return process_->state() == QProcess::Running && !process_->waitForFinished(0);
}

bool Child::waitForEnd(int timeoutMs) {
    if (!running())
        return true;
    return process_->waitForFinished(timeoutMs);
}

int Child::exitCode() const {
    return process_->exitCode();
}

bool Child::exitedNormally() const {
    return process_->exitStatus() == QProcess::NormalExit;
}

QByteArray Child::output() {
    // Works without an event loop: the display is found before the tests'
    // application exists.
    if (running())
        process_->waitForReadyRead(10);
    output_ += process_->readAll();
    return output_;
}

void Child::write(const QByteArray& bytes) {
    process_->write(bytes);
    process_->waitForBytesWritten(3000);
}

void Child::end() {
    if (!running())
        return;
    const qint64 id = pid();
    if (id > 0)
        ::kill(pid_t(id), SIGTERM);
    if (!process_->waitForFinished(3000)) {
        if (id > 0)
            ::kill(pid_t(id), SIGKILL);
        process_->waitForFinished(3000);
    }
}

void endProcess(qint64 pid) {
    if (pid <= 0 || !alive(pid))
        return;
    ::kill(pid_t(pid), SIGTERM);
    if (!waitForDeath(pid, 3000)) {
        ::kill(pid_t(pid), SIGKILL);
        waitForDeath(pid, 3000);
    }
}

QByteArray runTool(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment, int* status, int timeoutMs) {
    Child tool(program, arguments, environment, false);
    const bool ended = tool.waitForEnd(timeoutMs);
    if (status)
        *status = ended && tool.exitedNormally() ? tool.exitCode() : -1;
    return tool.output();
}

} // namespace display
