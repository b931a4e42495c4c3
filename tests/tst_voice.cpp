// The voice that says each target, and the game played from the keyboard.
#include "fakes.h"
#include "gamewindow.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/theme.h"
#include "forms/voce.h"
#include "runtime/application.h"
#include "program.h"
#include "app/preferences/settings.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenuBar>
#include "app/preferences/settings.h"

#include <QTest>
#include <QToolTip>

using rt::Integer;

namespace {

QAction *menuItem(const char *name)
{
    return game().window().findChild<QAction *>(name);
}

void type(const QString &keys)
{
    for (const QChar k : keys)
        QTest::keyClick(&game().window(), k.toLatin1());
}

QString target()
{
    return game().Label3->Caption();
}

// The round as the board keeps it, to show that a wrong answer changes nothing.
QString roundState()
{
    QString s = QString::number(game().board.Abbattuti) + target();
    for (Integer k = 1; k <= game().board.bricks(); ++k)
        s += QString::number(game().gravicchio.Item(k).isHidden()) + QString::number(game().gravicchio.Item(k).isEnabled());
    return s;
}

} // namespace

class TestVoice : public QObject
{
    Q_OBJECT
    Integer flag = -1;
    std::unique_ptr<FakeServices> fakes;

    void open()
    {
        rt::dispatch([] { game().Show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
    }

private slots:
    void init()
    {
        fakes = std::make_unique<FakeServices>();
        fakes->random.script = { 0.25f }; // picture 3, a portrait wall of 20
        flag = -1;
        forms::useThemeFlag(&flag);
        rt::resetProgram();
    }
    void cleanup()
    {
        game().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes.reset();
        forms::useThemeFlag(nullptr);
    }

    // Each language's letter names and numbers, at both ends of the widest wall and in
    // between; whatever is not a coordinate of the wall is read as it stands, and a language
    // the game has no words for gets the Italian ones.
    void spokenCoordinate_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("spoken");
        const struct
        {
            const char *locale;
            QStringList phrases; // A1, C4, H8, B2, E5, F6, G7, D3
        } languages[] = {
            { "it", { "à uno", "cì quattro", "acca otto", "bi due", "é cinque", "effe sei", "gi sette", "dì tre" } },
            { "en", { "eh one", "see four", "aitch eight", "bee two", "ee five", "ef six", "gee seven", "dee three" } },
            { "fr", { "ah un", "cé quatre", "ache huit", "bé deux", "e cinq", "ef six", "gé sept", "dé trois" } },
            { "de", { "a eins", "zeh vier", "ha acht", "be zwei", "e fünf", "äff sechs", "ge sieben", "de drei" } },
            { "es", { "ah uno", "ce cuatro", "hache ocho", "be dos", "eh cinco", "efe seis", "ge siete", "dé tres" } },
        };
        const QStringList tags = { "A1", "C4", "H8", "B2", "E5", "F6", "G7", "D3" };
        for (const auto &language : languages) {
            for (qsizetype i = 0; i < tags.size(); ++i)
                QTest::addRow("%s %s", language.locale, qPrintable(tags[i]))
                        << language.locale << tags[i] << language.phrases[i];
            QTest::addRow("%s lower case", language.locale) << language.locale << "c4" << language.phrases[1];
            QTest::addRow("%s not a coordinate", language.locale) << language.locale << "A%" << "A%";
            QTest::addRow("%s past the wall's letters", language.locale) << language.locale << "I1" << "I1";
            QTest::addRow("%s past the wall's numbers", language.locale) << language.locale << "A9" << "A9";
            QTest::addRow("%s zero", language.locale) << language.locale << "B0" << "B0";
            QTest::addRow("%s empty", language.locale) << language.locale << "" << "";
        }
        QTest::newRow("a region's locale: its language") << "en_GB" << "H8" << "aitch eight";
        QTest::newRow("Portuguese: Italian") << "pt_BR" << "C4" << "cì quattro";
        QTest::newRow("Japanese: Italian") << "ja" << "A1" << "à uno";
        QTest::newRow("C: Italian") << "C" << "D3" << "dì tre";
    }
    void spokenCoordinate()
    {
        QFETCH(QString, locale);
        QFETCH(QString, tag);
        QFETCH(QString, spoken);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QString said = forms::spokenCoordinate(tag);
        QLocale::setDefault(before);
        QCOMPARE(said, spoken);
    }

    // Spanish is said with the Americas' voice on a desktop whose Spanish is of the Americas,
    // with Spain's elsewhere; other languages keep their one voice.
    void voiceLanguage_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QStringList>("desktop");
        QTest::addColumn<QString>("voice");
        QTest::newRow("Mexico") << "es" << QStringList { "es-MX", "es" } << "es-419";
        QTest::newRow("Latin America") << "es" << QStringList { "es-419" } << "es-419";
        QTest::newRow("Argentina, as an environment names it") << "es" << QStringList { "es_AR.UTF-8" } << "es-419";
        QTest::newRow("United States") << "es" << QStringList { "es-US" } << "es-419";
        QTest::newRow("Spain") << "es" << QStringList { "es-ES", "es-MX" } << "es";
        QTest::newRow("Spanish with no country") << "es" << QStringList { "es" } << "es";
        QTest::newRow("the first Spanish counts") << "es" << QStringList { "it-IT", "es-CO" } << "es-419";
        QTest::newRow("Spanish chosen on an Italian desktop") << "es" << QStringList { "it-IT" } << "es";
        QTest::newRow("English on a Mexican desktop") << "en" << QStringList { "es-MX", "en-US" } << "en";
        QTest::newRow("Italian") << "it" << QStringList { "it-IT" } << "it";
    }
    void voiceLanguage()
    {
        QFETCH(QString, run);
        QFETCH(QStringList, desktop);
        QFETCH(QString, voice);
        const QLocale before;
        QLocale::setDefault(QLocale(run));
        const QString chosen = forms::voiceLanguage(desktop);
        QLocale::setDefault(before);
        QCOMPARE(chosen, voice);
    }

    // The voice is told the phrases' language; a game whose voice has none for it is silent,
    // with "Voce" greyed and saying why, and speaks again in a language that has one.
    void voiceOfTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("hasVoice");
        QTest::newRow("English, with a voice") << "en_US" << "en" << true;
        QTest::newRow("German, without one") << "de_DE" << "de" << false;
        QTest::newRow("Spanish, with one") << "es" << "es" << true;
        QTest::newRow("French, without one") << "fr" << "fr" << false;
        QTest::newRow("Portuguese: the Italian voice") << "pt" << "it" << true;
    }
    void voiceOfTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(bool, hasVoice);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        fakes->speech.voices = { "it", "en", "es" };
        open();
        QLocale::setDefault(before);
        QCOMPARE(fakes->speech.language, language);
        QAction *voce = menuItem("mnuvoce");
        QCOMPARE(voce->isEnabled(), hasVoice);
        const QString why = QStringLiteral("Nessuna voce in questa lingua");
        QCOMPARE(voce->toolTip() == why, !hasVoice);
        // The menu bar shows it when the mouse rests on the item.
        QMenuBar *bar = game().window().menuBar();
        const QPoint at = bar->actionGeometry(voce).center();
        QHelpEvent rest(QEvent::ToolTip, at, bar->mapToGlobal(at));
        QCoreApplication::sendEvent(bar, &rest);
        QCOMPARE(QToolTip::text() == why, !hasVoice);
        QToolTip::hideText();
        QCOMPARE(fakes->speech.said.size(), size_t(hasVoice ? 1 : 0));
        // The engine itself going away is not told as a missing language.
        fakes->speech.setEngine(false);
        QVERIFY(!voce->isEnabled());
        QVERIFY(voce->toolTip() != why);
        // A voice for the language installed meanwhile: the next opening speaks.
        fakes->speech.engine = true;
        fakes->speech.voices << language;
        fakes->speech.setEngine(true);
        QVERIFY(voce->isEnabled());
        QVERIFY(voce->toolTip() != why);
    }

    // Each new target is said as it shows, the last brick brings the box's words, and
    // nothing is said twice.
    void eachTargetIsSaid()
    {
        open();
        QCOMPARE(fakes->speech.said, std::vector<QString> { forms::spokenCoordinate(target()) });
        while (game().board.Abbattuti < game().board.bricks()) {
            const size_t before = fakes->speech.said.size();
            clickAt(centreOf(namedBrick()));
            QCOMPARE(fakes->speech.said.size(), before + 1);
            if (game().board.Abbattuti < game().board.bricks())
                QCOMPARE(fakes->speech.said.back(), forms::spokenCoordinate(target()));
        }
        QCOMPARE(fakes->speech.said.back(), QStringLiteral("Complimenti! Hai abbattuto il muro. Ora puoi stampare il "
                                                           "disegno o proseguire con una nuova immagine."));
        QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("WOW!"));
        // What is said is what the box shows, in whatever language it shows it.
        QCOMPARE(fakes->speech.said.back(), forms::spokenMessage(fakes->messages.shown.back().text));
    }

    // A wrong brick, clicked or typed, says the target again and blinks its label for less
    // than a second; the round is as it was.
    void wrongAnswer_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("a click on another brick") << false;
        QTest::newRow("another brick's coordinate typed") << true;
    }
    void wrongAnswer()
    {
        QFETCH(bool, typed);
        open();
        rt::ImageControl *other = nullptr;
        for (Integer k = 1; k <= game().board.bricks() && !other; ++k)
            if (!game().gravicchio.Item(k).isEnabled())
                other = &game().gravicchio.Item(k);
        const QString state = roundState();
        fakes->speech.said.clear();
        if (typed)
            type(other->Tag().toLower());
        else
            clickAt(centreOf(*other));
        QCOMPARE(fakes->speech.said, std::vector<QString> { forms::spokenCoordinate(target()) });
        QTRY_VERIFY_WITH_TIMEOUT(game().Label3->isHidden(), 300);
        QTRY_VERIFY_WITH_TIMEOUT(!game().Label3->isHidden(), 1000);
        QTest::qWait(400);
        QVERIFY(!game().Label3->isHidden());
        QCOMPARE(roundState(), state);
        QCOMPARE(fakes->messages.shown.size(), size_t(0));
    }

    // Typing the target's coordinate knocks it down as a click does, in either case; keys
    // that make no coordinate do nothing; a whole round can be played from the keyboard.
    void keyboardRound()
    {
        open();
        const QString first = target();
        type(QStringLiteral("7x") + first.at(1)); // a digit alone, a letter out of the wall
        QCOMPARE(game().board.Abbattuti, Integer(0));
        type(first.toLower());
        QCOMPARE(game().board.Abbattuti, Integer(1));
        int typedPairs = 1;
        while (game().board.Abbattuti < game().board.bricks()) {
            type(typedPairs++ % 2 ? target() : target().toLower());
        }
        QCOMPARE(typedPairs, int(game().board.bricks()));
        QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("WOW!"));
        for (Integer k = 1; k <= game().board.bricks(); ++k)
            QVERIFY(game().gravicchio.Item(k).isHidden());
        // After the last brick the keys have nothing to find.
        const size_t said = fakes->speech.said.size();
        type(target());
        QCOMPARE(fakes->speech.said.size(), said);
    }

    // The menu's access keys still work with the keyboard game in place.
    void accessKeysStillWork()
    {
        open();
        QTest::keyClick(&game().window(), Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(!game().isLoaded());
        rt::instance<Form2>().Unload();
    }

    // "Voce" off silences the game and stays off at the next opening; without an engine the
    // item is greyed out and the game is silent, with no word about it.
    void voiceMenu_data()
    {
        QTest::addColumn<bool>("engine");
        QTest::newRow("turned off") << true;
        QTest::newRow("no speech engine") << false;
    }
    void voiceMenu()
    {
        QFETCH(bool, engine);
        fakes->speech.engine = engine;
        open();
        QAction *voce = menuItem("mnuvoce");
        QVERIFY(voce->isCheckable());
        // Greyed, the caption says why rather than how it was left.
        QCOMPARE(voce->text(), engine ? QStringLiteral("&Voce: sì") : QStringLiteral("&Voce: non disponibile"));
        // After the game's own items and "Colora il disegno".
        QCOMPARE(game().window().menuBar()->actions().indexOf(voce), 4);
        QCOMPARE(game().window().menuBar()->actions().indexOf(menuItem("mnucolora")), 3);
        QCOMPARE(voce->isEnabled(), engine);
        if (engine) {
            QVERIFY(voce->isChecked());
            voce->trigger();
            QVERIFY(!fakes->speech.wanted);
        }
        fakes->speech.said.clear();
        clickAt(centreOf(namedBrick()));
        QCOMPARE(fakes->speech.said.size(), size_t(0));
        QCOMPARE(fakes->messages.shown.size(), size_t(0));
        game().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open();
        QCOMPARE(menuItem("mnuvoce")->isChecked(), !engine ? true : false);
        QCOMPARE(menuItem("mnuvoce")->text(), !engine ? QStringLiteral("&Voce: non disponibile") : QStringLiteral("&Voce: no"));
        // An engine that turns up later makes the item usable, and says how it is.
        fakes->speech.setEngine(true);
        QVERIFY(menuItem("mnuvoce")->isEnabled());
        QCOMPARE(menuItem("mnuvoce")->text(), !engine ? QStringLiteral("&Voce: sì") : QStringLiteral("&Voce: no"));
        // One that goes away greys it again.
        fakes->speech.setEngine(false);
        QCOMPARE(menuItem("mnuvoce")->text(), QStringLiteral("&Voce: non disponibile"));
    }

    // The menu bar says in words whether the voice is on, as the player left it last time,
    // and the caption follows each change made with the mouse or with Alt+V; the item stays
    // checkable, so a screen reader reads it as checked or not.
    void voiceCaption_data()
    {
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("withKey");
        QTest::newRow("on, changed with the mouse") << true << false;
        QTest::newRow("off, changed with the mouse") << false << false;
        QTest::newRow("on, changed with Alt+V") << true << true;
        QTest::newRow("off, changed with Alt+V") << false << true;
    }
    void voiceCaption()
    {
        QFETCH(bool, wanted);
        QFETCH(bool, withKey);
        const auto caption = [](bool on) { return on ? QStringLiteral("&Voce: sì") : QStringLiteral("&Voce: no"); };
        fakes->speech.wanted = wanted;
        open();
        QAction *voce = menuItem("mnuvoce");
        QVERIFY(voce->isCheckable());
        QCOMPARE(voce->isChecked(), wanted);
        QCOMPARE(voce->text(), caption(wanted));
        for (const bool expected : { !wanted, wanted }) {
            if (withKey)
                QTest::keyClick(&game().window(), Qt::Key_V, Qt::AltModifier);
            else
                QTest::mouseClick(game().window().menuBar(), Qt::LeftButton, {},
                                  game().window().menuBar()->actionGeometry(voce).center());
            QTRY_COMPARE(fakes->speech.wanted, expected);
            QCOMPARE(voce->isChecked(), expected);
            QCOMPARE(voce->text(), caption(expected));
        }
    }

    // What the school made final is not switched from the menu bar: greyed, with the reason.
    void schoolsChoiceGreyed()
    {
        struct Final
        {
            Final() { rt::finalSettings().keys = rt::Key::Voce | rt::Key::Suoni; }
            ~Final() { rt::finalSettings() = {}; }
        } final;
        fakes->speech.wanted = false;
        fakes->sound.wanted = false;
        open();
        for (const char *name : { "mnuvoce", "mnusuoni" }) {
            QAction *item = menuItem(name);
            QVERIFY(!item->isEnabled());
            QCOMPARE(item->toolTip(), QStringLiteral("impostato dalla scuola"));
        }
        // Not "non disponibile": the school's choice is what the caption says.
        QCOMPARE(menuItem("mnuvoce")->text(), QStringLiteral("&Voce: no"));
        QCOMPARE(menuItem("mnusuoni")->text(), QStringLiteral("S&uoni: no"));
        QTest::keyClick(&game().window(), Qt::Key_V, Qt::AltModifier);
        QTest::keyClick(&game().window(), Qt::Key_U, Qt::AltModifier);
        QTest::qWait(50);
        QVERIFY(!fakes->speech.wanted);
        QVERIFY(!fakes->sound.wanted);
    }

    // A screen reader can follow the round: every brick, the label, the letters and numbers.
    void accessibleNames()
    {
        open();
        QCOMPARE(game().Label3->accessibleName(), "bersaglio " + target());
        for (Integer k = 1; k <= game().board.bricks(); ++k)
            QCOMPARE(game().gravicchio.Item(k).accessibleName(), "mattone " + game().gravicchio.Item(k).Tag());
        QCOMPARE(game().Lett.Item(1).accessibleName(), QStringLiteral("riga A"));
        QCOMPARE(game().Num.Item(4).accessibleName(), QStringLiteral("colonna 4"));
        clickAt(centreOf(namedBrick()));
        QCOMPARE(game().Label3->accessibleName(), "bersaglio " + target());
    }
};

QTEST_MAIN(TestVoice)
#include "tst_voice.moc"
