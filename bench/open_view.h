// The view "Progressi" opened as a grown-up opens it, through the records service set with
// rt::setRecords: for a period, for everyone or for the first child of the class list, shown
// and painted with the answer. Shared by the records' and the school server's benchmarks.
#pragma once

#include "forms/progressi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>

struct ViewOpened
{
    qint64 ms;
    qint64 rounds;
};

inline const char *periodName(int periodo)
{
    return periodo == Progressi::Settimana ? "7 days" : periodo == Progressi::Mese ? "30 days" : "everything";
}

// waitMs bounds each wait for the records' answer.
inline ViewOpened openView(int periodo, bool oneChild, QSize size, int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    Progressi view;
    QSignalSpy shown(&view, &Progressi::aggiornato);
    view.findChildren<QComboBox *>().first()->setCurrentIndex(periodo);
    if (oneChild) {
        // The child chosen as soon as the class list is there, as a grown-up would.
        auto *child = view.findChild<QComboBox *>(QStringLiteral("bambino"));
        QElapsedTimer wait;
        wait.start();
        while (child->count() < 2 && wait.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (child->count() < 2)
            qFatal("no class list");
        child->setCurrentIndex(1);
        shown.clear();
    }
    view.resize(size);
    view.show();
    if (shown.isEmpty() && !shown.wait(waitMs))
        qFatal("no answer");
    // Only the last question's answer is shown.
    while (view.riassunto().rounds == 0 && shown.wait(waitMs)) {}
    (void)view.grab();
    return { clock.elapsed(), view.riassunto().rounds };
}
