// SPDX-License-Identifier: GPL-3.0-or-later
// A process the display tests start: ended by its own process id when it goes
// out of scope, and killed by the kernel should the test itself die.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

namespace display {

class Child {
public:
    Child(const QString& program, const QStringList& arguments,
          const QProcessEnvironment& environment, bool mergeOutput = true);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const;
    qint64 pid() const;
    bool running() const;
    // Waits up to timeoutMs for the process to end by itself; false if it
    // is still running.
    bool waitForEnd(int timeoutMs);
    int exitCode() const;
    // True if it ended normally (not by a signal).
    bool exitedNormally() const;
    QByteArray output();
    // Sends the bytes to its standard input.
    void write(const QByteArray& bytes);
    // Ends it: SIGTERM, then SIGKILL if it lingers.
    void end();

private:
    std::unique_ptr<QProcess> process_;
    QByteArray output_;
};

// Ends a process that is not a child of the tests' (one that a child
// started) by its process id: SIGTERM, then SIGKILL if it lingers. Nothing if
// it has ended already.
void endProcess(qint64 pid);

// Runs a command to its end (at most timeoutMs) and gives its standard output.
QByteArray runTool(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment, int* status = nullptr,
                   int timeoutMs = 10000);

} // namespace display
