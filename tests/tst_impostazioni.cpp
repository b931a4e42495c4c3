// The grown-up's settings window from the keyboard: each access key reaches its own control
// (two controls sharing a key only take the focus in turn, and a check box is never ticked),
// and the window shows and gives back the values.
#include "accesskey.h"
#include "board/board.h"
#include "forms/impostazioni.h"
#include "describe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <map>

class TestImpostazioni : public QObject
{
    Q_OBJECT
private slots:
    void accessKeysAreUnique();
    void showsAndGivesBack();
    void accessKey_data();
    void accessKey();
    void finalValueCannotChange_data();
    void finalValueCannotChange();
    void fileTroubleIsTold();
    void levelsSayTheirBricks();
};

void TestImpostazioni::accessKeysAreUnique()
{
    Impostazioni window;
    std::map<QChar, QString> seen;
    QStringList texts;
    for (const QAbstractButton *b : window.findChildren<QAbstractButton *>())
        texts << b->text();
    for (const QLabel *l : window.findChildren<QLabel *>())
        if (l->buddy())
            texts << l->text();
    QVERIFY(texts.size() >= 8);
    for (const QString &text : texts) {
        const QChar key = accessKeyOf(text);
        QVERIFY2(!key.isNull(), qPrintable(QStringLiteral("«%1» has no access key").arg(text)));
        const auto [it, added] = seen.emplace(key, text);
        QVERIFY2(added, qPrintable(QStringLiteral("«%1» and «%2» share Alt+%3").arg(it->second, text, key)));
    }
}

void TestImpostazioni::showsAndGivesBack()
{
    Impostazioni window;
    // Every language, the desktop's (empty) among them, comes back as it was shown.
    for (const rt::Settings &s : { rt::Settings {}, rt::Settings { 1, true, false, false, true, false, true, "de" },
                                   rt::Settings { 5, false, true, false, true, true, true, "it", true },
                                   rt::Settings { 2, false, true, true, true, false, true, "es" },
                                   rt::Settings { 3, false, false, true, true, false, true, "en" },
                                   rt::Settings { 4, true, true, true, false, false, true, "fr", true },
                                   rt::Settings { 3, false, false, true, true, false, true, "" } }) {
        window.mostra(s);
        QCOMPARE(describe(window.valori()), describe(s));
    }
}

void TestImpostazioni::accessKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected"); // the values after the key, from the defaults
    QTest::addColumn<int>("result");       // what the window ended with; -1: still open
    QTest::addColumn<bool>("esci");

    const rt::Settings d;
    auto with = [d](auto change) {
        rt::Settings s = d;
        change(s);
        return describe(s);
    };
    QTest::newRow("Alt+T: full screen") << int(Qt::Key_T) << with([](rt::Settings &s) { s.schermoIntero = true; })
                                        << -1 << false;
    QTest::newRow("Alt+O: voice") << int(Qt::Key_O) << with([](rt::Settings &s) { s.voce = false; }) << -1 << false;
    QTest::newRow("Alt+U: sounds") << int(Qt::Key_U) << with([](rt::Settings &s) { s.suoni = false; }) << -1 << false;
    QTest::newRow("Alt+S: printing") << int(Qt::Key_S) << with([](rt::Settings &s) { s.stampa = false; }) << -1 << false;
    QTest::newRow("Alt+B: locked") << int(Qt::Key_B) << with([](rt::Settings &s) { s.bloccato = true; }) << -1 << false;
    QTest::newRow("Alt+V: save") << int(Qt::Key_V) << describe(d) << int(QDialog::Accepted) << false;
    QTest::newRow("Alt+A: cancel") << int(Qt::Key_A) << describe(d) << int(QDialog::Rejected) << false;
    QTest::newRow("Alt+E: quit") << int(Qt::Key_E) << describe(d) << int(QDialog::Rejected) << true;
}

void TestImpostazioni::accessKey()
{
    QFETCH(int, key);
    QFETCH(QString, expected);
    QFETCH(int, result);
    QFETCH(bool, esci);

    Impostazioni window;
    window.mostra(rt::Settings {});
    QSignalSpy quit(&window, &Impostazioni::esci);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key(key), Qt::AltModifier);
    // A button's click comes when its animation ends.
    QTRY_COMPARE(describe(window.valori()), expected);
    QTRY_COMPARE(window.isVisible(), result == -1);
    QTest::qWait(50);
    QCOMPARE(describe(window.valori()), expected);
    if (result != -1)
        QCOMPARE(window.result(), result);
    QCOMPARE(quit.size(), esci ? 1 : 0);
}

void TestImpostazioni::finalValueCannotChange_data()
{
    QTest::addColumn<int>("key");    // the school's final setting
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("access"); // its access key; then Space, Down and a click as a child would try

    QTest::newRow("level") << int(rt::Key::Livello) << "livello" << int(Qt::Key_L);
    QTest::newRow("language") << int(rt::Key::Lingua) << "lingua" << int(Qt::Key_G);
    QTest::newRow("full screen") << int(rt::Key::SchermoIntero) << "schermoIntero" << int(Qt::Key_T);
    QTest::newRow("voice") << int(rt::Key::Voce) << "voce" << int(Qt::Key_O);
    QTest::newRow("sounds") << int(rt::Key::Suoni) << "suoni" << int(Qt::Key_U);
    QTest::newRow("printing") << int(rt::Key::Stampa) << "stampa" << int(Qt::Key_S);
    QTest::newRow("locked") << int(rt::Key::Bloccato) << "bloccato" << int(Qt::Key_B);
    QTest::newRow("who plays") << int(rt::Key::ChiGioca) << "chigioca" << int(Qt::Key_C);
}

void TestImpostazioni::finalValueCannotChange()
{
    QFETCH(int, key);
    QFETCH(QString, control);
    QFETCH(int, access);

    // The school's value differs from the one in force, which the window was shown with.
    rt::FinalSettings final;
    final.keys = rt::Keys(rt::Key(key));
    final.values = rt::Settings { 2, true, false, false, false, true, true, "fr", true };
    rt::Settings expected;
    final.holdIn(expected);

    Impostazioni window;
    window.mostra(rt::Settings {});
    window.mostraFinali(final);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(describe(window.valori()), describe(expected));

    auto *widget = window.findChild<QWidget *>(control);
    QVERIFY(widget);
    QVERIFY(!widget->isEnabled());
    QTest::keyClick(&window, Qt::Key(access), Qt::AltModifier);
    QTest::keyClick(widget, Qt::Key_Space);
    QTest::keyClick(widget, Qt::Key_Down);
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(describe(window.valori()), describe(expected));
    QVERIFY(window.isVisible());

    // The reason shows, next to the value.
    const QString reason = QStringLiteral("impostato dalla scuola");
    QStringList shown;
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        shown << box->text();
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisible())
            shown << label->text();
    QCOMPARE(shown.filter(reason).size(), 1);

    // The other values can still be changed: "Stampa permessa" or, when that is final, the lock.
    const bool printing = rt::Key(key) == rt::Key::Stampa;
    QTest::keyClick(&window, printing ? Qt::Key_B : Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(printing ? window.valori().bloccato : !window.valori().stampa);
}

void TestImpostazioni::fileTroubleIsTold()
{
    // Why the change will not be kept shows under the values, naming the file; nothing when it can.
    Impostazioni window;
    window.show();
    auto *note = window.findChild<QLabel *>(QStringLiteral("problema"));
    QVERIFY(note);
    window.mostraProblema(rt::FileTrouble {});
    QVERIFY(!note->isVisible());
    rt::FileTrouble t;
    t.kind = rt::FileTrouble::Malformed;
    t.line = 7;
    t.file = QStringLiteral("/home/maestra/.config/gravicchio/gravicchio.conf");
    window.mostraProblema(t);
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().contains(t.file) && note->text().contains(QLatin1String("7")), qPrintable(note->text()));
    // Every cause has words of its own.
    QStringList said;
    for (const auto kind : { rt::FileTrouble::NotRegular, rt::FileTrouble::BrokenLink, rt::FileTrouble::TooLarge,
                             rt::FileTrouble::Malformed, rt::FileTrouble::Unreadable, rt::FileTrouble::NoPermission,
                             rt::FileTrouble::ReadOnly, rt::FileTrouble::NoRoom, rt::FileTrouble::Other }) {
        t.kind = kind;
        said << Impostazioni::spiega(t);
        QVERIFY2(said.last().contains(t.file), qPrintable(said.last()));
    }
    said.removeDuplicates();
    QCOMPARE(said.size(), 9);
}

// Each level is named by what holds for every picture, wide or tall: its number of bricks,
// never one orientation's rows and columns.
void TestImpostazioni::levelsSayTheirBricks()
{
    Impostazioni window;
    const QComboBox *levels = window.findChild<QComboBox *>(QStringLiteral("livello"));
    QVERIFY(levels);
    QCOMPARE(levels->count(), 5);
    static const QRegularExpression shape(QStringLiteral("\\d+\\s*[×x]\\s*\\d+"));
    for (int level = 1; level <= 5; ++level) {
        const board::Grid wide = board::gridFor(500, 375, level);
        const board::Grid tall = board::gridFor(375, 500, level);
        QCOMPARE(wide.Colonne * wide.Righe, tall.Colonne * tall.Righe);
        const QString text = levels->itemText(level - 1);
        QCOMPARE(text, QStringLiteral("%1: %2 mattoni").arg(level).arg(wide.Colonne * wide.Righe));
        QVERIFY2(!shape.match(text).hasMatch(), qPrintable(text));
    }
}

QTEST_MAIN(TestImpostazioni)
#include "tst_impostazioni.moc"
