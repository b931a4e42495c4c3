#include "schedapdf.h"

#include "forms/scheda.h"
#include "runtime/language.h"
#include "runtime/print/cupsprinter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int scriviScheda(const QString &file, int immagine, int livello, int argc, char **argv)
{
    // Drawing the picture and the letters needs a GUI application, but never a screen: the
    // offscreen platform serves with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    rt::installTranslations();

    const rt::Integer n = rt::Integer(immagine);
    const rt::PageContent page = forms::scheda(n, forms::grigliaScheda(n, rt::Integer(livello)));
    const QByteArray pdf = rt::renderPdf(page, rt::Sheet {});

    // Written beside the target under another name and renamed when whole, so that a file
    // is either all there or not there at all.
    QSaveFile out(file);
    const bool written = out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size() && out.commit();
    if (!written) {
        out.cancelWriting();
        const QFileInfo target(file);
        const QString folder = QDir::toNativeSeparators(target.absolutePath());
        QString why;
        if (target.isDir())
            why = rt::translate("options", "è una cartella");
        else if (!QFileInfo(target.absolutePath()).isDir())
            why = rt::translate("options", "la cartella «%1» non c'è").arg(folder);
        else
            why = rt::translate("options", "nella cartella «%1» non si può scrivere").arg(folder);
        std::fprintf(stderr, "%s\n",
                     rt::translate("options", "Il gravicchio: non si può scrivere la scheda in «%1»: %2.")
                             .arg(QDir::toNativeSeparators(file), why)
                             .toLocal8Bit()
                             .constData());
        return 2;
    }
    return 0;
}
