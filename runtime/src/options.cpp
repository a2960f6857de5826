// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>

#include <cstdio>
#include <cstring>

namespace runtime::detail {

namespace {

const char* const voiceOption = "--voix";
// The key of the school's setting, in the file's [General] group.
const char* const voiceKey = "voix";

const char* const help =
    "Utilisation\u00a0: papilou [--voix]\n"
    "Trouver en cliquant les zones de la langue sensibles au goût sucré.\n"
    "\n"
    "  --voix    lit à voix haute, par le serveur de parole speech-dispatcher, le\n"
    "            titre et les textes de chaque fenêtre quand elle s'ouvre, chaque\n"
    "            réponse, et le nom d'un bouton ou d'un menu quand le pointeur\n"
    "            s'y arrête ou que le clavier y va\u00a0; la voix se tait tant qu'un\n"
    "            lecteur d'écran est en marche\n"
    "  --help    affiche cette aide\n"
    "\n"
    "La voix s'allume aussi pour toutes les sessions d'une machine par le\n"
    "fichier /etc/xdg/papilou.conf, qui contient ces deux lignes\u00a0:\n"
    "  [General]\n"
    "  voix=true\n";

} // namespace

std::optional<int> answerHelp(int argc, char** argv) {
    for (int k = 1; k < argc; ++k)
        if (!std::strcmp(argv[k], "--help") || !std::strcmp(argv[k], "-h")) {
            std::fputs(help, stdout);
            std::fflush(stdout);
            return 0;
        }
    return std::nullopt;
}

Options readOptions(int argc, char** argv) {
    Options options;
    for (int k = 1; k < argc; ++k) {
        if (!std::strcmp(argv[k], voiceOption)) {
            options.voice = true;
            continue;
        }
        std::fprintf(stderr,
                     "%s ne connaît pas l'option «\u00a0%s\u00a0»\u00a0; papilou --help dit "
                     "celles qu'il connaît.\n",
                     qUtf8Printable(QCoreApplication::applicationName()), argv[k]);
        options.endWith = 2;
        return options;
    }
    // The system's scope only: a school's tools copy one file, and no user's
    // own file turns the voice on or off behind the teacher's back.
    const QSettings school(QSettings::NativeFormat, QSettings::SystemScope,
                           QStringLiteral("papilou"));
    options.voice = options.voice || school.value(QLatin1String(voiceKey), false).toBool();
    return options;
}

} // namespace runtime::detail
