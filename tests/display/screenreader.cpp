// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreader.h"

#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace display {

ScreenReader::ScreenReader(const AtSpiBus& bus, const PrivateHome& home)
    : debugFile_(home.path() + "/orca-debug.out") {
    int status = 0;
    runTool("gsettings",
            {"set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled", "true"},
            bus.environment(), &status);
    const QByteArray enabled = runTool(
        "gsettings", {"get", "org.gnome.desktop.a11y.applications", "screen-reader-enabled"},
        bus.environment(), &status);
    if (status != 0 || enabled.trimmed() != "true") {
        failure_ = "the screen reader setting could not be turned on";
        return;
    }
    // Started here, in the foreground and for as long as the test, rather
    // than by the screen reader, so that it is one of the test's children.
    speech_ = std::make_unique<SpeechServer>(home, bus.environment());
    if (!speech_->ready()) {
        failure_ = "speech-dispatcher did not start";
        return;
    }
    // Debian's python3, whatever python is first on the path.
    orca_ = std::make_unique<Child>(
        QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(PAPILOU_ORCA_WRAPPER), "--debug-file=" + debugFile_},
        bus.environment());
}

ScreenReader::~ScreenReader() {
    orca_.reset();
    speech_.reset();
    // The screen reader's own account, kept where the person running the
    // test asks for it: it tells why something was not said.
    if (const QString kept = qEnvironmentVariable("PAPILOU_ORCA_LOG"); !kept.isEmpty()) {
        QFile::remove(kept);
        QFile::copy(debugFile_, kept);
    }
}

bool ScreenReader::ready() {
    if (!failure_.isEmpty())
        return false;
    if (!speech_->running()) {
        failure_ = "speech-dispatcher ended";
        return false;
    }
    if (!waitUntil([&] { return !spoken().isEmpty() || !orca_->running(); }, 30000) ||
        spoken().isEmpty()) {
        failure_ = "the screen reader said nothing: " + output();
        return false;
    }
    return true;
}

QStringList ScreenReader::spoken() const {
    QStringList said;
    for (const Utterance& u : utterances())
        said << u.text;
    return said;
}

QList<ScreenReader::Utterance> ScreenReader::utterances() const {
    QFile f(debugFile_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Any space, a non-breaking one too.
    static const QRegularExpression spaces(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    // "HH:MM:SS.ffffff - SPEECH OUTPUT: 'the words'", and after them, between
    // braces, the voice that says them (its settings themselves between
    // braces in newer versions).
    static const QRegularExpression voice(QStringLiteral("' ?\\{'"));
    const QString marker = QStringLiteral("SPEECH OUTPUT: '");
    QList<Utterance> said;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        const qsizetype start = line.indexOf(marker);
        if (start < 0)
            continue;
        QString words = line.mid(start + marker.size());
        if (const qsizetype end = words.lastIndexOf(voice); end >= 0)
            words.truncate(end);
        else if (words.endsWith('\''))
            words.chop(1);
        said << Utterance{words.replace(spaces, QStringLiteral(" "))
                              .trimmed()
                              .normalized(QString::NormalizationForm_C),
                          QTime::fromString(line.left(12), QStringLiteral("HH:mm:ss.zzz"))};
    }
    return said;
}

} // namespace display
