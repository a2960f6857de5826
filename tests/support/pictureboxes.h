// SPDX-License-Identifier: GPL-3.0-or-later
// The picture boxes of the game windows as the designer drew them: the
// picture each shows, the size of its area inside the border, and the click
// on the tongue that shows it when it starts hidden.
#pragma once

#include "game.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace support {

struct PictureBoxCase {
    QString tag;
    QString window;
    QString control;
    QString picture;
    QSize inside; // pixels
    QPoint reveal;
};

// No click needed: the box is shown from the start.
inline const QPoint shownAtStart(-1, -1);

inline QList<PictureBoxCase> pictureBoxCases() {
    const QPoint hit(1125, 2565);
    const QPoint miss(2000, 1000);
    QList<PictureBoxCase> cases;
    for (const QString w : {"formacceuil", "formpetite"}) {
        cases << PictureBoxCase{w + " pctlangue", w,           "pctlangue", game::tonguePicture,
                                QSize(149, 205),  shownAtStart}
              << PictureBoxCase{w + " Picture2", w,  "Picture2", game::sweetZonePicture,
                                QSize(149, 205), hit}
              << PictureBoxCase{w + " pctcontent", w,  "pctcontent", game::happyFace,
                                QSize(69, 53),     hit}
              << PictureBoxCase{w + " pctpascontent", w,   "pctpascontent", game::unhappyFace,
                                QSize(45, 45),        miss};
    }
    cases << PictureBoxCase{"formacceuil pct3",     "formacceuil",   "pct3",
                            game::sweetZonePicture, QSize(149, 205), shownAtStart};
    return cases;
}

} // namespace support
