// "Chi gioca?": when it opens (the switch and the class list), its buttons (size, names as
// typed, what a screen reader hears, many children), the keyboard, the way back from the theme
// chooser, and the rounds recorded under the chosen child; and the class list edited by the
// grown-ups.
#include "fakes.h"
#include "program.h"
#include "gamewindow.h"
#include "forms/chigioca.h"
#include "forms/classe.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/theme.h"
#include "pictures/catalogue.h"
#include "runtime/application.h"
#include "app/preferences/settings.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

Q_DECLARE_METATYPE(rt::RecordsProblem)

namespace {

// The class list the game asks for, and what it is told to keep.
struct FakeRecords : rt::RecordsService
{
    QList<rt::Child> list;
    rt::RecordsProblem problem = rt::RecordsProblem::None;
    int asked = 0;
    QList<QList<rt::Child>> saved;
    QList<rt::RoundStart> begun;
    void beginRound(const rt::RoundStart &r) override { begun << r; }
    void children(std::function<void(const QList<rt::Child> &, rt::RecordsProblem)> done) override
    {
        ++asked;
        QTimer::singleShot(0, [done, l = list, p = problem] { done(l, p); });
    }
    void saveChildren(const QList<rt::Child> &l, std::function<void(rt::RecordsProblem)> done) override
    {
        saved << l;
        QTimer::singleShot(0, [done] { done(rt::RecordsProblem::None); });
    }
};

QList<rt::Child> classOf(int n)
{
    const QStringList names { QStringLiteral("Anna & Bea"), QString::fromUtf8("Zoë \xf0\x9f\x9a\x80"),
                              QString::fromUtf8("\xd9\x84\xd9\x8a\xd9\x84\xd9\x89"),
                              QStringLiteral("Robert'); DROP TABLE children;--"), QStringLiteral("\"Gio\"") };
    QList<rt::Child> list;
    for (int i = 0; i < n; ++i)
        list.append({ QUuid::createUuid(), i < names.size() ? names[i] : QStringLiteral("Bambino %1").arg(i + 1),
                      i % pictures::kSymbols });
    return list;
}

ChiGioca &chi()
{
    return rt::instance<ChiGioca>();
}

Form2 &chooser()
{
    return rt::instance<Form2>();
}

} // namespace

class TestChiGioca : public QObject
{
    Q_OBJECT

    FakeServices fakes;
    FakeRecords records;
    rt::Integer flag = 0;

    // Opens the game's first window as at start, and waits for it.
    void start()
    {
        rt::resetProgram();
        // As the program starts: the first window may come from a later handler.
        ChiGioca::apriPrimaFinestra();
        QTRY_VERIFY(chi().isLoaded() || chooser().isLoaded());
        QVERIFY(QTest::qWaitForWindowExposed(chi().isLoaded() ? &chi().window() : &chooser().window()));
    }
    void press(const QList<Qt::Key> &keys)
    {
        for (const Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget(), key);
    }

private slots:
    void init()
    {
        rt::setRecords(&records);
        forms::useThemeFlag(&flag);
        records = FakeRecords {};
        rt::settings() = rt::Settings {};
        ChiGioca::scelto() = rt::Child {};
    }
    void cleanup()
    {
        rt::Form::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rt::settings() = rt::Settings {};
        forms::useThemeFlag(nullptr);
        rt::setRecords(nullptr);
    }

    // Without the switch, or without a list, the theme chooser opens first as ever, with no
    // way to "Chi gioca?".
    void opensOnlyWhenOnWithAList_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("children");
        QTest::addColumn<rt::RecordsProblem>("problem");
        QTest::addColumn<bool>("opens");
        QTest::newRow("off, with a list") << false << 3 << rt::RecordsProblem::None << false;
        QTest::newRow("on, no list") << true << 0 << rt::RecordsProblem::None << false;
        QTest::newRow("on, no records yet") << true << 0 << rt::RecordsProblem::Missing << false;
        QTest::newRow("on, records unreadable") << true << 0 << rt::RecordsProblem::Busy << false;
        QTest::newRow("on, with a list") << true << 3 << rt::RecordsProblem::None << true;
        // The list last read from the school's server, kept on the machine.
        QTest::newRow("on, the school's server out of reach") << true << 3 << rt::RecordsProblem::Unreachable << true;
    }
    void opensOnlyWhenOnWithAList()
    {
        QFETCH(bool, on);
        QFETCH(int, children);
        QFETCH(rt::RecordsProblem, problem);
        QFETCH(bool, opens);
        rt::settings().chigioca = on;
        records.list = classOf(children);
        records.problem = problem;
        start();
        QCOMPARE(chi().isLoaded(), opens);
        QCOMPARE(chooser().isLoaded(), !opens);
        // Switched off, the list is not even asked for.
        QCOMPARE(records.asked, on ? 1 : 0);
        if (!opens)
            QVERIFY(chooser().ChiGiocaButton->isHidden());
    }

    // One big button per child, the name as typed for the eye and for a screen reader, each
    // inside the window; a class of thirty scrolls.
    void buttons_data()
    {
        QTest::addColumn<int>("children");
        QTest::newRow("a family") << 2;
        QTest::newRow("a class of thirty") << 30;
    }
    void buttons()
    {
        QFETCH(int, children);
        rt::settings().chigioca = true;
        records.list = classOf(children);
        start();
        QVERIFY(chi().isLoaded());
        QCOMPARE(chi().window().windowTitle(), QStringLiteral("Chi gioca?"));
        const QList<forms::BambinoButton *> buttons = chi().bottoni();
        QCOMPARE(buttons.size(), children);
        auto *area = chi().window().findChild<QScrollArea *>();
        QVERIFY(area);
        for (int i = 0; i < children; ++i) {
            forms::BambinoButton *b = buttons[i];
            QVERIFY2(b->width() >= forms::BambinoButton::kMinSide && b->height() >= forms::BambinoButton::kMinSide,
                     qPrintable(QStringLiteral("%1x%2").arg(b->width()).arg(b->height())));
            QCOMPARE(b->accessibleName(), records.list[i].name);
            QAccessibleInterface *said = QAccessible::queryAccessibleInterface(b);
            QVERIFY(said);
            QCOMPARE(said->role(), QAccessible::Button);
            QCOMPARE(said->text(QAccessible::Name), records.list[i].name);
            QVERIFY(said->actionInterface()
                    && said->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            // Side by side within the visible width, none over another.
            QVERIFY(b->geometry().right() < area->viewport()->width());
            for (int j = 0; j < i; ++j)
                QVERIFY(!b->geometry().intersects(buttons[j]->geometry()));
        }
        // Several a row: the window is used, not one long column.
        QVERIFY(buttons.size() < 2 || buttons[1]->y() == buttons[0]->y());
        QCOMPARE(area->verticalScrollBar()->isVisible(), children > 12);
        // The keyboard starts on the first child; the last, reached with End, comes into view.
        QCOMPARE(QApplication::focusWidget(), buttons.first());
        press({ Qt::Key_End });
        QCOMPARE(QApplication::focusWidget(), buttons.last());
        const QRect seen(buttons.last()->mapTo(area->viewport(), QPoint()), buttons.last()->size());
        QVERIFY2(area->viewport()->rect().contains(seen), qPrintable(QStringLiteral("%1,%2").arg(seen.x()).arg(seen.y())));
        press({ Qt::Key_Home });
        QCOMPARE(QApplication::focusWidget(), buttons.first());
        // An "&" in a name is no access key: Alt+B presses nothing.
        QTest::keyClick(&chi().window(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(chi().isLoaded());
    }

    // The arrows, Tab, Home and End move among the children; Enter, Return and Space choose.
    void keyboard_data()
    {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<int>("row"); // -1: the first child of the second row
        QTest::addColumn<int>("chosen");
        QTest::newRow("the first, at once") << QList<Qt::Key> { Qt::Key_Return } << 0 << 0;
        QTest::newRow("right twice, Enter") << QList<Qt::Key> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter } << 0 << 2;
        QTest::newRow("left at the start stays") << QList<Qt::Key> { Qt::Key_Left, Qt::Key_Space } << 0 << 0;
        QTest::newRow("down a row") << QList<Qt::Key> { Qt::Key_Down, Qt::Key_Return } << -1 << 0;
        QTest::newRow("down and up") << QList<Qt::Key> { Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Space } << 0 << 1;
        QTest::newRow("Tab twice") << QList<Qt::Key> { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return } << 0 << 2;
        QTest::newRow("End") << QList<Qt::Key> { Qt::Key_End, Qt::Key_Return } << 0 << 29;
        QTest::newRow("End, right stays") << QList<Qt::Key> { Qt::Key_End, Qt::Key_Right, Qt::Key_Return } << 0 << 29;
    }
    void keyboard()
    {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(int, row);
        QFETCH(int, chosen);
        rt::settings().chigioca = true;
        records.list = classOf(30);
        start();
        const QList<forms::BambinoButton *> buttons = chi().bottoni();
        int columns = 0;
        while (columns < buttons.size() && buttons[columns]->y() == buttons[0]->y())
            ++columns;
        QVERIFY(columns > 1 && columns < 30);
        if (row < 0)
            chosen += columns;
        press(keys);
        QVERIFY(!chi().isLoaded());
        QVERIFY(chooser().isLoaded());
        QCOMPARE(ChiGioca::scelto(), records.list[chosen]);
    }

    // The chosen child plays every round until another is chosen: through "Nuova immagine",
    // and back from the theme chooser to "Chi gioca?" (which reads the list again: the
    // school's server out of reach, the list last read from it on this machine).
    void roundsUnderTheChild_data()
    {
        QTest::addColumn<rt::RecordsProblem>("again");
        QTest::newRow("read again") << rt::RecordsProblem::None;
        QTest::newRow("the school's server out of reach") << rt::RecordsProblem::Unreachable;
    }
    void roundsUnderTheChild()
    {
        QFETCH(rt::RecordsProblem, again);
        rt::settings().chigioca = true;
        rt::settings().livello = 1;
        flag = -1;
        records.list = classOf(4);
        start();
        press({ Qt::Key_Right, Qt::Key_Return });
        QVERIFY(QTest::qWaitForWindowExposed(&chooser().window()));
        QVERIFY(chooser().ChiGiocaButton->isVisible());
        rt::dispatch([] { chooser().Command1_Click(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
        QCOMPARE(records.begun.size(), 1);
        QCOMPARE(records.begun[0].child, records.list[1].id.toString(QUuid::WithoutBraces));
        rt::dispatch([] { game().mnunuovo_Click(); });
        QVERIFY(chooser().isLoaded());
        rt::dispatch([] { chooser().Command1_Click(); });
        QCOMPARE(records.begun.size(), 2);
        QCOMPARE(records.begun[1].child, records.begun[0].child);

        // Back to "Chi gioca?" from the chooser with its access key; the list has changed.
        rt::dispatch([] { game().mnunuovo_Click(); });
        records.list.removeFirst();
        records.problem = again;
        const int asked = records.asked;
        QVERIFY(QTest::qWaitForWindowActive(&chooser().window()));
        QTest::keyClick(&chooser().window(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(chi().isLoaded());
        QCOMPARE(records.asked, asked + 1);
        QVERIFY(!chooser().isLoaded());
        QCOMPARE(chi().bottoni().size(), 3);
        // The keyboard starts on the child who played.
        QCOMPARE(qobject_cast<forms::BambinoButton *>(QApplication::focusWidget())->child(), records.list[0]);
        press({ Qt::Key_Right, Qt::Key_Space });
        rt::dispatch([] { chooser().Command1_Click(); });
        QCOMPARE(records.begun.last().child, records.list[1].id.toString(QUuid::WithoutBraces));
    }

    // The grown-ups' list: added, named, given a symbol, reordered, one taken off; an empty
    // name is refused; the list is kept as a whole.
    void classList()
    {
        records.list = classOf(2);
        Classe window;
        window.mostra(records.list);
        auto *list = window.findChild<QListWidget *>(QStringLiteral("elenco"));
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("nome"));
        auto *symbol = window.findChild<QComboBox *>(QStringLiteral("simbolo"));
        const auto button = [&](const char *n) { return window.findChild<QPushButton *>(QLatin1String(n)); };
        QCOMPARE(list->count(), 2);
        QCOMPARE(symbol->count(), pictures::kSymbols);
        QCOMPARE(symbol->itemText(0), QStringLiteral("sole"));

        button("aggiungi")->click();
        QCOMPARE(list->currentRow(), 2);
        // Saving with a child without a name is refused, and says why.
        button("salva")->click();
        QVERIFY(records.saved.isEmpty());
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("problema"))->isHidden());
        QTest::keyClicks(name, QStringLiteral("Ugo"));
        symbol->setCurrentIndex(19);
        button("su")->click();
        QCOMPARE(list->currentRow(), 1);
        list->setCurrentRow(0);
        button("togli")->click();
        QCOMPARE(list->item(0)->text(), QString::fromUtf8("Ugo"));
        button("salva")->click();
        QTRY_COMPARE(records.saved.size(), 1);
        const QList<rt::Child> kept = records.saved.first();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].name, QStringLiteral("Ugo"));
        QCOMPARE(kept[0].symbol, 19);
        QVERIFY(!kept[0].id.isNull());
        QCOMPARE(kept[1], records.list[1]);
        QTRY_COMPARE(window.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestChiGioca)
#include "tst_chigioca.moc"
