// SPDX-License-Identifier: GPL-3.0-or-later
// What a click on the tongue reached and what the window answered, the
// sentences it answers with, and the points of the zone map where the two
// game windows are told apart.
#pragma once

#include "support/session.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QString>

namespace support {

// Which widget Qt delivered a mouse release to, watched on the zone labels,
// the overlay and the tongue's box: the first receiver is the one that took
// the click.
class DeliveryProbe : public QObject {
public:
    explicit DeliveryProbe(QWidget* window) {
        QWidget* tongue = clientOf(window, QStringLiteral("pctlangue"));
        for (QLabel* zone : tongue->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            zone->installEventFilter(this);
        for (const char* box : {"pctlangue", "Picture2"}) {
            controlOf(window, QLatin1String(box))->installEventFilter(this);
            clientOf(window, QLatin1String(box))->installEventFilter(this);
        }
    }
    // The widget that first received the release since the last reset.
    QString receiver;
    void reset() { receiver.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && receiver.isEmpty())
            receiver = watched->objectName().isEmpty() ? watched->parent()->objectName()
                                                       : watched->objectName();
        return false;
    }
};

// The three sentences of the game windows, word for word, spaces included.
inline const QString promptSentence = QStringLiteral("Clique pour mettre du sucre.");
inline const QString hitSentence =
    QString::fromUtf8("Je crois que tu  as touché    une zone sensible.");
inline const QString missSentence = QStringLiteral("Je ne sens rien, essaye ailleurs.");

// What the ear gets of a hit, word for word: the sentence, what the eye sees
// then, and what it teaches.
inline const QString hitHeard = QString::fromUtf8(
    "Je crois que tu  as touché    une zone sensible. Au bout de la langue, la zone jaune "
    "du sucré clignote. C'est là que la langue sent le sucré.");
// What the tongue shows and its keys, heard as it first takes the focus and
// at F1, and the key that says them again.
inline const QString tongueSummary = QString::fromUtf8(
    "Une langue vue d'en haut : en haut, le fond, près de la gorge ; en bas, le bout. "
    "Cherche où elle sent le sucre. Les flèches déplacent le sucre, Maj pour de petits pas, "
    "et la barre d'espace le pose. Sur la langue, la touche F1 redit tout cela.");

// The keys that put the focus on the tongue once a game window is shown: it
// has it from the start in the solution window, Tab brings it from cmd1 in
// the main window.
inline QString toTheTongue(const QString& window) {
    return window == QLatin1String("formpetite") ? QStringLiteral("Tab") : QString();
}

// The answer the window shows, from its three sentence labels.
inline QString answerShown(const Session& s) {
    const bool prompt = s.shown("lbllclick");
    const bool hit = s.shown("lblMarche");
    const bool miss = s.shown("lbllangue");
    if (hit && miss)
        return QStringLiteral("both sentences");
    if (hit)
        return prompt ? QStringLiteral("hit, prompt kept") : QStringLiteral("hit");
    if (miss)
        return prompt ? QStringLiteral("miss, prompt kept") : QStringLiteral("miss");
    return prompt ? QStringLiteral("nothing") : QStringLiteral("no sentence at all");
}

// A point of the tongue picture, the zone that takes a click there in each
// game window and the answer it gets.
struct EdgePoint {
    const char* tag;
    int x, y; // twips inside pctlangue's client area
    const char* solutionZone;
    const char* solutionAnswer;
    const char* mainZone;
    const char* mainAnswer;
};

// The seams, corners and edges of the map, and points of the picture where
// its colours could mislead.
inline const EdgePoint edgePoints[] = {
    {"upper tongue (133,66)", 2000, 1000, "Label1", "miss", "Label1", "miss"},
    {"seam Label19/Label1 (26,152)", 400, 2285, "Label19", "hit", "Label1", "miss"},
    {"seam Label3/Label1 (0,152)", 0, 2285, "Label3", "miss", "Label1", "miss"},
    {"inside Label16 (100,173)", 1500, 2600, "Label16", "hit", "Label16", "hit"},
    {"seam Label17/Label16 (104,166)", 1565, 2500, "Label17", "hit, prompt kept", "Label16", "hit"},
    {"corner of Label16/17/18 (104,176)", 1565, 2645, "Label18", "hit", "Label16", "hit"},
    {"seam Label17/Label7 (113,176)", 1700, 2650, "Label17", "hit, prompt kept", "Label7", "miss"},
    {"seam Label17/Label2 (120,160)", 1805, 2400, "Label17", "hit, prompt kept", "Label2", "miss"},
    {"inside Label17 (112,164)", 1680, 2460, "Label17", "hit, prompt kept", "Label17", "hit"},
    {"rim below the tip (60,203)", 900, 3050, "Label6", "miss", "Label6", "miss"},
    {"last column (148,6)", 2230, 100, "Label1", "miss", "Label1", "miss"},
    {"last pixel (148,204)", 2234, 3074, "Label2", "miss", "Label2", "miss"},
    // Yellow in the overlay but outside every sensitive zone, red but inside
    // one, and the word "SUCRE".
    {"yellow tip in Label2 (121,156)", 1815, 2340, "Label2", "miss", "Label2", "miss"},
    {"red tongue in Label15 (75,171)", 1125, 2565, "Label15", "hit", "Label15", "hit"},
    {"the word SUCRE (60,120)", 900, 1800, "Label1", "miss", "Label1", "miss"},
};

} // namespace support
