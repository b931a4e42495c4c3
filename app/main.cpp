// Il gravicchio: a colouring picture hides behind a wall of bricks, and a child knocks the
// bricks down one by one by finding their coordinates.
#include "forms/chigioca.h"
#include "forms/form2.h"
#include "forms/impostazioni.h"
#include "forms/progressi.h"
#include "forms/theme.h"
#include "module1.h"
#include "options.h"
#include "pictures/catalogue.h"
#include "runtime/application.h"
#include "runtime/platform/desktop.h"
#include "app/preferences/language.h"
#include "runtime/platform/platform.h"
#include "runtime/services.h"
#include "app/preferences/settings.h"
#include "esporta.h"
#include "schedapdf.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <optional>

int main(int argc, char **argv)
{
    // The command line first: a wrong one, the help and the version need no display.
    // Each argument keeps its bytes: a file name is written under exactly the name given.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << argumentFromBytes(argv[i]);
    // The language, before anything is said: the command line's, the grown-ups', the desktop's.
    // The command line is read again in that language, for its help and its error lines. A
    // language the school made final is the one.
    const QString asked = rt::finalSettings().has(rt::Key::Lingua) ? QString() : parseOptions(arguments).lingua;
    rt::useLanguage(rt::chooseLanguage(asked, rt::settings().lingua, QLocale::system().uiLanguages()));
    const Options options = parseOptions(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    if (!options.answer.isEmpty()) {
        std::fputs(options.answer.toLocal8Bit().constData(), stdout);
        return 0;
    }
    options.applyTo(rt::settings());
    // The school's final word holds over the command line too.
    rt::finalSettings().holdIn(rt::settings());
    // The settings as the program started.
    (void)rt::settingsAtStart();
    // A worksheet written to a file instead of a game: no window, no display needed.
    if (!options.scheda.isEmpty())
        return scriviScheda(argumentBytes(options.scheda), options.immagine, rt::settings().livello, argc, argv);
    // The records written to a file: no window either.
    if (!options.esporta.isEmpty())
        return esportaProgressi(options.esporta, rt::settings().archivio, argc, argv);
    // The school's server made ready for the game: no window.
    if (!options.preparaArchivio.isNull())
        return preparaArchivio(options.preparaArchivio, argc, argv);

    if (!rt::graphicalDesktopAvailable()) {
        std::fprintf(stderr, "%s\n", rt::translate("runtime", rt::noDesktopMessage).toLocal8Bit().constData());
        return 1;
    }
    // A scale that leaves no window to see or to close is told, before Qt starts.
    if (!rt::scaleFactorUsable(qgetenv("QT_SCALE_FACTOR").toStdString())) {
        std::fprintf(stderr, "%s\n",
                     rt::translate("runtime", rt::badScaleMessage)
                             .arg(shownValue(QString::fromLocal8Bit(qgetenv("QT_SCALE_FACTOR"))))
                             .toLocal8Bit()
                             .constData());
        return 1;
    }
    auto runtimeFolder = std::make_optional<rt::RuntimeFolderStandIn>();
    QApplication app(argc, argv);
    runtimeFolder.reset();
    rt::installTranslations();
    QApplication::setApplicationName(QStringLiteral("gravicchio"));
    QApplication::setDesktopFileName(QStringLiteral("it.gravicchio.gravicchio"));
    QApplication::setWindowIcon(pictures::wallIcon());
    forms::useThemeFlag(&Module1::TemaColorMe);
    // The owner of the threads that reach outside the program (print, voice, sounds, records),
    // gone before the application object; the rounds go to the school's server too when there
    // is one.
    rt::PlatformServices platform(rt::languages(), rt::settings().archivio);
    rt::closeOnSignals();
    // The voice and the sounds as the player wants them.
    rt::services().speech->setEnabled(rt::settings().voce);
    rt::services().sound->setEnabled(rt::settings().suoni);
    // The grown-ups' gesture and the lock of the windows.
    Impostazioni::installa();
    // The grown-ups' view alone, instead of the game.
    if (options.progressi) {
        Progressi view;
        view.resize(view.sizeHint().expandedTo(QSize(760, 560)));
        view.show();
        const int status = rt::runUntilEnd();
        if (!platform.shutdown())
            rt::endWithoutWaiting(status);
        return status;
    }
    // The theme chooser opens first ("Chi gioca?" before it, when the children say who
    // plays); the program ends when no window is left.
    const int status = rt::runEventLoop([] { ChiGioca::apriPrimaFinestra(); }, true);
    // A page still on its way is finished or given up, the voice, the sounds and the records
    // let go, all within one deadline; should an outside library not let go in time, the
    // program ends without waiting for it.
    if (!platform.shutdown())
        rt::endWithoutWaiting(status);
    return status;
}
