// SPDX-License-Identifier: GPL-3.0-or-later
// Every button of the four windows leaves its caption a margin inside it: the
// runtime's default font is narrow enough for the buttons it was laid out for.
#include "support/marker.h"
#include "support/session.h"

#include <QPushButton>
#include <QtTest>

using namespace runtime;

namespace {

constexpr int minimumMargin = 4;

// The box around the pixels that the caption alone adds to the button: the
// button drawn with and without its caption, compared.
QRect captionInk(QPushButton* button) {
    const QImage with = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString caption = button->text();
    button->setText(QString());
    const QImage without = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    button->setText(caption);
    return support::differingArea(with, without);
}

} // namespace

class Captions : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionHasItsMargins_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QSize>("size"); // as laid out, in pixels
        for (const WindowDef* def : {&formacceuilDefinition(), &formpetiteDefinition(),
                                     &FormhelpDefinition(), &formproposDefinition()})
            for (const ControlDef& c : def->controls)
                if (c.kind == Kind::CommandButton)
                    QTest::addRow("%s %s", def->name, c.name)
                        << QString::fromLatin1(def->name) << QString::fromLatin1(c.name)
                        << QSize(c.rect.width / 15, c.rect.height / 15);
    }
    void everyCaptionHasItsMargins() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QSize, size);
        // The window as the program opens it, its Load handler run.
        const support::Session s(window);
        QWidget* w = s.window();
        QVERIFY(w);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(s.errors, QStringList());
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b);
        QCOMPARE(b->size(), size);
        const QRect ink = captionInk(b);
        QVERIFY2(ink.isValid(), "the caption draws nothing");
        const QString where =
            QStringLiteral("caption in columns %1-%2, rows %3-%4 of a %5 x %6 button")
                .arg(ink.left())
                .arg(ink.right())
                .arg(ink.top())
                .arg(ink.bottom())
                .arg(size.width())
                .arg(size.height());
        QVERIFY2(ink.left() >= minimumMargin && size.width() - 1 - ink.right() >= minimumMargin,
                 qPrintable(where));
        QVERIFY2(ink.top() >= minimumMargin && size.height() - 1 - ink.bottom() >= minimumMargin,
                 qPrintable(where));
    }
};

QTEST_MAIN(Captions)
#include "tst_captions.moc"
