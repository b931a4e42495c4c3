// The program's languages: which one a run speaks, every message of the translation files
// carried inside the program and said in each language, and every caption of the windows
// fitting its control at the design's size in each language.
#include "accesskey.h"
#include "fakes.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/impostazioni.h"
#include "forms/classe.h"
#include "forms/progressi.h"
#include "forms/scheda.h"
#include "forms/theme.h"
#include "gamewindow.h"
#include "runtime/application.h"
#include "program.h"
#include "app/preferences/language.h"
#include "app/preferences/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <utility>
#include <set>

using rt::Integer;

namespace {

// One message of a translation file.
struct Message
{
    QString context, source, comment, translation, type;
};

// The text of the current element, with the carriage returns lupdate writes as <byte>.
QString textOf(QXmlStreamReader &xml)
{
    QString text;
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            // "xd" is hexadecimal, "13" decimal.
            const QString value = xml.attributes().value(QLatin1String("value")).toString();
            text += QChar(value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(nullptr, 16) : value.toUInt());
        }
        else if (xml.isEndElement() && xml.name() == element)
            break;
    }
    return text;
}

// Every message of the translation file into code, as the source tree holds it.
std::vector<Message> readTs(const QString &code, QString *error)
{
    std::vector<Message> messages;
    QFile file(QStringLiteral(TS_DIR "/gravicchio_%1.ts").arg(code));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name")) {
                context = textOf(xml);
            } else if (name == QLatin1String("message")) {
                m = Message { context, {}, {}, {}, {} };
            } else if (name == QLatin1String("source")) {
                m.source = textOf(xml);
            } else if (name == QLatin1String("comment")) {
                m.comment = textOf(xml);
            } else if (name == QLatin1String("translation")) {
                m.type = xml.attributes().value(QLatin1String("type")).toString();
                m.translation = textOf(xml);
                messages.push_back(m);
            }
        }
    }
    if (xml.hasError())
        *error = file.fileName() + QStringLiteral(": ") + xml.errorString();
    return messages;
}

// The "%1"-style places of a text, its line breaks where a box's lines are set ("\r\n"), and
// whether it ends a line: a translation keeps them all. (Plain lines of the help may wrap
// elsewhere.)
std::multiset<QString> placesOf(const QString &text)
{
    std::multiset<QString> places;
    static const QRegularExpression place(QStringLiteral("%\\d|\\r\\n"));
    for (auto it = place.globalMatch(text); it.hasNext();)
        places.insert(it.next().captured());
    if (text.endsWith(QLatin1Char('\n')))
        places.insert(QStringLiteral("end of line"));
    return places;
}


// What a caption needs and what it has, for the report of one that does not fit.
QString overflow(const QString &where, const QString &text, QSize needs, QSize has)
{
    return QStringLiteral("%1 «%2» needs %3 × %4 px, has %5 × %6")
            .arg(where, text)
            .arg(needs.width())
            .arg(needs.height())
            .arg(has.width())
            .arg(has.height());
}

// The room inside a button for its caption, as its style (style sheet included) draws it,
// whether it shows as chosen (a wider border) or not.
QRect captionRoom(const QPushButton *button)
{
    QRect room;
    for (const bool chosen : { false, true }) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.features = QStyleOptionButton::None;
        option.state.setFlag(QStyle::State_On, chosen);
        const QRect r = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        room = room.isNull() ? r : room.intersected(r);
    }
    return room;
}

const QStringList kLanguages { QStringLiteral("it"), QStringLiteral("en"), QStringLiteral("fr"),
                               QStringLiteral("de"), QStringLiteral("es") };

} // namespace

class TestLingua : public QObject
{
    Q_OBJECT
    Integer flag = 0;
    std::unique_ptr<FakeServices> fakes;

private slots:
    void init()
    {
        rt::settings() = {};
        fakes = std::make_unique<FakeServices>();
        flag = -1;
        forms::useThemeFlag(&flag);
        rt::resetProgram();
    }
    void cleanup()
    {
        game().Unload();
        rt::instance<Form2>().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes.reset();
        forms::useThemeFlag(nullptr);
        rt::resetProgram();
        rt::settings() = {};
        rt::useLanguage(QStringLiteral("it"));
    }

    void choice_data();
    void choice();
    void unknownDesktopLanguageIsItalian_data();
    void unknownDesktopLanguageIsItalian();
    void everyMessageTranslated_data();
    void everyMessageTranslated();
    void captionsFit_data();
    void captionsFit();
    void accessKeysStayUnique_data();
    void accessKeysStayUnique();
    void worksheetInEachLanguage_data();
    void worksheetInEachLanguage();
};

void TestLingua::choice_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("desktop"); // QLocale's uiLanguages(), most wanted first
    QTest::addColumn<QString>("expected");

    const QString none;
    // The desktop's list, as LANGUAGE and LANG give it.
    QTest::newRow("British English") << none << none << QStringList { "en-GB", "en" } << "en";
    QTest::newRow("Austrian German") << none << none << QStringList { "de-AT", "de-Latn-AT" } << "de";
    QTest::newRow("French of Canada, underscore") << none << none << QStringList { "fr_CA.UTF-8" } << "fr";
    QTest::newRow("Spanish of Mexico") << none << none << QStringList { "es-MX" } << "es";
    QTest::newRow("Italian of Switzerland") << none << none << QStringList { "it-CH", "en" } << "it";
    QTest::newRow("capitals") << none << none << QStringList { "DE" } << "de";
    QTest::newRow("Brazilian Portuguese alone") << none << none << QStringList { "pt-BR" } << "it";
    QTest::newRow("Portuguese, then English") << none << none << QStringList { "pt-BR", "pt", "en", "en-US" } << "en";
    QTest::newRow("Japanese, then German") << none << none << QStringList { "ja", "de-DE" } << "de";
    QTest::newRow("the C locale") << none << none << QStringList { "C" } << "it";
    QTest::newRow("nothing at all") << none << none << QStringList {} << "it";
    // The grown-ups' choice beats the desktop, the command line beats both.
    QTest::newRow("setting beats desktop") << none << "fr" << QStringList { "en-GB", "en" } << "fr";
    QTest::newRow("setting Italian beats desktop") << none << "it" << QStringList { "de-DE" } << "it";
    QTest::newRow("option beats setting and desktop") << "es" << "fr" << QStringList { "en-GB" } << "es";
    QTest::newRow("option Italian beats all") << "it" << "de" << QStringList { "en" } << "it";
    QTest::newRow("empty setting: the desktop's") << none << none << QStringList { "es-ES" } << "es";
    QTest::newRow("unknown setting: the desktop's") << none << "pt" << QStringList { "fr-FR" } << "fr";
}

void TestLingua::choice()
{
    QFETCH(QString, option);
    QFETCH(QString, setting);
    QFETCH(QStringList, desktop);
    QFETCH(QString, expected);
    QCOMPARE(rt::chooseLanguage(option, setting, desktop), expected);
}

void TestLingua::unknownDesktopLanguageIsItalian_data()
{
    QTest::addColumn<QStringList>("desktop");
    QTest::newRow("Portuguese") << QStringList { "pt-BR" };
    QTest::newRow("Japanese") << QStringList { "ja-JP", "ja" };
    QTest::newRow("C") << QStringList { "C" };
}

void TestLingua::unknownDesktopLanguageIsItalian()
{
    // An English run first, so that a run that kept it would show.
    rt::useLanguage(QStringLiteral("en"));
    rt::installTranslations();
    QCOMPARE(QCoreApplication::translate("Form2", "Il tema"), QStringLiteral("Pick a theme"));

    QFETCH(QStringList, desktop);
    rt::useLanguage(rt::chooseLanguage({}, {}, desktop));
    rt::installTranslations();
    QCOMPARE(QLocale().language(), QLocale::Italian);
    rt::dispatch([] { rt::instance<Form2>().Show(); });
    QVERIFY(rt::instance<Form2>().isLoaded());
    QCOMPARE(rt::instance<Form2>().window().windowTitle(), QStringLiteral("Il tema"));
    QCOMPARE(rt::instance<Form2>().Command1->text(), QStringLiteral("OK !"));
    rt::dispatch([] { rt::instance<Form2>().Command1_Click(); });
    QVERIFY(game().isLoaded());
    const auto *menu = game().window().findChild<QAction *>(QStringLiteral("mnunuovo"));
    QVERIFY(menu);
    QCOMPARE(menu->text(), QStringLiteral("&Nuova immagine"));
    QCOMPARE(game().window().windowTitle(), QStringLiteral("Il gravicchio"));
}

void TestLingua::everyMessageTranslated_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : kLanguages.mid(1))
        QTest::newRow(qPrintable(code)) << code;
}

void TestLingua::everyMessageTranslated()
{
    QFETCH(QString, code);
    QString error;
    const std::vector<Message> messages = readTs(code, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(messages.size() >= 50, qPrintable(QString::number(messages.size())));

    // The translation carried inside the program.
    QTranslator carried;
    QVERIFY(carried.load(rt::translationResource(code)));
    for (const Message &m : messages) {
        const QString where = QStringLiteral("%1 / «%2»").arg(m.context, m.source);
        QVERIFY2(m.type.isEmpty() && !m.translation.isEmpty(),
                 qPrintable(where + QStringLiteral(": ") + (m.type.isEmpty() ? QStringLiteral("empty") : m.type)));
        // What the program says is what the file says: the .qm is made from this very file.
        const QString said = carried.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData(),
                                               m.comment.isEmpty() ? nullptr : m.comment.toUtf8().constData());
        QVERIFY2(said == m.translation, qPrintable(where + QStringLiteral(": the program says «%1»").arg(said)));
        // The places filled in by the program, and the lines, are all there.
        QVERIFY2(placesOf(m.translation) == placesOf(m.source),
                 qPrintable(where + QStringLiteral(": «%1» lacks a place or a line of the source").arg(m.translation)));
        // A caption with an access key keeps one.
        QVERIFY2(accessKeyOf(m.source).isNull() == accessKeyOf(m.translation).isNull(),
                 qPrintable(where + QStringLiteral(": access key of «%1»").arg(m.translation)));
        // The game's name stays as it is.
        QVERIFY2(m.source.contains(QLatin1String("Il gravicchio")) == m.translation.contains(QLatin1String("Il gravicchio")),
                 qPrintable(where + QStringLiteral(": «%1»").arg(m.translation)));
    }

    // Installed as a run does it, the same texts reach the windows' code.
    rt::useLanguage(code);
    rt::installTranslations();
    QCOMPARE(QLocale().name().left(2), code);
    for (const Message &m : messages)
        QCOMPARE(QCoreApplication::translate(m.context.toUtf8().constData(), m.source.toUtf8().constData()),
                 m.translation);
}

void TestLingua::captionsFit_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : kLanguages)
        QTest::newRow(qPrintable(code)) << code;
}

void TestLingua::captionsFit()
{
    QFETCH(QString, code);
    rt::useLanguage(code);
    rt::installTranslations();

    // The chooser: its option buttons and "OK !" keep the design's size.
    Form2 &chooser = rt::instance<Form2>();
    rt::dispatch([&chooser] { chooser.Show(); });
    QVERIFY(chooser.isLoaded());
    if (code != QLatin1String("it"))
        QVERIFY2(chooser.window().windowTitle() != QStringLiteral("Il tema"), "the chooser is not translated");
    for (int i = 0; i < 3; ++i) {
        const QPushButton &button = chooser.Tema.Item(rt::Integer(i));
        const QFontMetrics fm(button.font());
        const QRect room = captionRoom(&button);
        const QSize needs(fm.horizontalAdvance(button.text()), fm.tightBoundingRect(button.text()).height());
        QVERIFY2(needs.width() <= room.width() && needs.height() <= room.height(),
                 qPrintable(overflow(QStringLiteral("theme"), button.text(), needs, room.size())));
    }
    {
        // Its caption under the tick, inside a 2 px border.
        const QToolButton &ok = *chooser.Command1;
        const QFontMetrics fm(ok.font());
        const QSize has = ok.size() - QSize(8, 8);
        const QSize needs(fm.horizontalAdvance(ok.text()), ok.iconSize().height() + 4 + fm.height());
        QVERIFY2(needs.width() <= has.width() && needs.height() <= has.height(),
                 qPrintable(overflow(QStringLiteral("OK button"), ok.text(), needs, has)));
    }
    {
        // The way back to "Chi gioca?": a symbol and the caption beside it, inside a 2 px border.
        const QToolButton &back = *chooser.ChiGiocaButton;
        const QFontMetrics fm(back.font());
        const QSize has = back.size() - QSize(8, 8);
        const QSize needs(back.iconSize().width() + 8 + fm.horizontalAdvance(QString(back.text()).remove(QLatin1Char('&'))),
                          std::max(back.iconSize().height(), fm.height()));
        QVERIFY2(needs.width() <= has.width() && needs.height() <= has.height(),
                 qPrintable(overflow(QStringLiteral("Chi gioca? button"), back.text(), needs, has)));
    }

    // The game window: every item of the menu bar in one row of the design's width, with the
    // voice and the sounds said on, off and not available.
    rt::dispatch([&chooser] { chooser.Command1_Click(); });
    QVERIFY(game().isLoaded());
    QMenuBar *bar = game().window().menuBar();
    QVERIFY(bar);
    QCOMPARE(game().window().width(), 792);
    for (const auto &[on, usable] : { std::pair { true, true }, std::pair { false, true }, std::pair { true, false } }) {
        game().mnuvoce->setChecked(on);
        game().mnusuoni->setChecked(on);
        game().mnuvoce->setEnabled(usable);
        game().mnusuoni->setEnabled(usable);
        const QList<QAction *> items = bar->actions();
        QCOMPARE(items.size(), 6);
        const QRect first = bar->actionGeometry(items.first());
        for (QAction *item : items) {
            const QRect at = bar->actionGeometry(item);
            const QSize needs = QFontMetrics(bar->font()).size(Qt::TextShowMnemonic, item->text());
            QVERIFY2(!at.isEmpty() && at.right() < 792 && at.top() == first.top() && needs.width() <= at.width(),
                     qPrintable(overflow(QStringLiteral("menu"), item->text(), needs, at.size())
                                + QStringLiteral(" at %1,%2").arg(at.left()).arg(at.top())));
        }
    }

    // The settings window: it grows with its captions, but must stay within the game
    // window it opens over; each caption then has its room.
    Impostazioni settings(&game().window());
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    const QSize whole = settings.size();
    QVERIFY2(whole.width() <= 792 && whole.height() <= 554,
             qPrintable(QStringLiteral("the settings window is %1 × %2 px").arg(whole.width()).arg(whole.height())));
    for (const QLabel *label : settings.findChildren<QLabel *>()) {
        const QFontMetrics fm(label->font());
        const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QSize needs = fm.boundingRect(QRect(0, 0, label->contentsRect().width(), 10000), flags | Qt::TextShowMnemonic,
                                            label->text())
                                    .size();
        QVERIFY2(needs.width() <= label->contentsRect().width() && needs.height() <= label->contentsRect().height(),
                 qPrintable(overflow(label->objectName(), label->text(), needs, label->contentsRect().size())));
    }
    for (const QAbstractButton *button : settings.findChildren<QAbstractButton *>()) {
        const QSize needs = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
        QVERIFY2(needs.width() < button->width() && needs.height() <= button->height(),
                 qPrintable(overflow(button->objectName(), button->text(), needs, button->size())));
    }
    for (const QComboBox *box : settings.findChildren<QComboBox *>()) {
        const QFontMetrics fm(box->font());
        for (int i = 0; i < box->count(); ++i) {
            // The text beside the arrow: at least the arrow's room is taken from the box.
            const QSize needs(fm.horizontalAdvance(box->itemText(i)), fm.height());
            const QSize has(box->width() - box->height(), box->height());
            QVERIFY2(needs.width() <= has.width() && needs.height() <= has.height(),
                     qPrintable(overflow(box->objectName(), box->itemText(i), needs, has)));
        }
    }
}

void TestLingua::accessKeysStayUnique_data()
{
    captionsFit_data();
}

void TestLingua::accessKeysStayUnique()
{
    QFETCH(QString, code);
    rt::useLanguage(code);
    rt::installTranslations();

    // Each window's captions with an access key: the game window's menu bar (the voice and the
    // sounds in each of their states) and the settings window's controls.
    rt::dispatch([] { game().Show(); });
    QVERIFY(game().isLoaded());
    std::vector<QStringList> windows;
    std::vector<QChar> voiceKeys, soundKeys;
    for (const auto &[on, usable] : { std::pair { true, true }, std::pair { false, true }, std::pair { true, false } }) {
        game().mnuvoce->setChecked(on);
        game().mnusuoni->setChecked(on);
        game().mnuvoce->setEnabled(usable);
        game().mnusuoni->setEnabled(usable);
        windows.emplace_back();
        for (const QAction *item : game().window().menuBar()->actions())
            windows.back() << item->text();
        voiceKeys.push_back(accessKeyOf(game().mnuvoce->text()));
        soundKeys.push_back(accessKeyOf(game().mnusuoni->text()));
    }
    // Said on, off or not available, the voice's and the sounds' items keep their keys.
    QCOMPARE(voiceKeys[0], voiceKeys[1]);
    QCOMPARE(voiceKeys[0], voiceKeys[2]);
    QCOMPARE(soundKeys[0], soundKeys[1]);
    QCOMPARE(soundKeys[0], soundKeys[2]);
    Impostazioni settings;
    windows.emplace_back();
    for (const QAbstractButton *b : settings.findChildren<QAbstractButton *>())
        windows.back() << b->text();
    for (const QLabel *l : settings.findChildren<QLabel *>())
        if (l->buddy())
            windows.back() << l->text();
    // The grown-ups' view of the rounds kept, opened from the settings window.
    Progressi progressi;
    windows.emplace_back();
    for (const QAbstractButton *b : progressi.findChildren<QAbstractButton *>())
        windows.back() << b->text();
    for (const QLabel *l : progressi.findChildren<QLabel *>())
        if (l->buddy())
            windows.back() << l->text();
    // The class list, edited from the grown-ups' view.
    Classe classe;
    windows.emplace_back();
    for (const QAbstractButton *b : classe.findChildren<QAbstractButton *>())
        windows.back() << b->text();
    for (const QLabel *l : classe.findChildren<QLabel *>())
        if (l->buddy())
            windows.back() << l->text();
    QCOMPARE(windows[0].size(), 6);
    QCOMPARE(windows[3].size(), 12);
    QCOMPARE(windows[4].size(), 7);
    QCOMPARE(windows[5].size(), 8);

    for (const QStringList &captions : windows) {
        std::map<QChar, QString> seen;
        for (const QString &text : captions) {
            const QChar key = accessKeyOf(text);
            QVERIFY2(!key.isNull(), qPrintable(QStringLiteral("«%1» has no access key").arg(text)));
            const auto [it, added] = seen.emplace(key, text);
            QVERIFY2(added, qPrintable(QStringLiteral("«%1» and «%2» share Alt+%3").arg(it->second, text, key)));
        }
    }
}

void TestLingua::worksheetInEachLanguage_data()
{
    captionsFit_data();
}

void TestLingua::worksheetInEachLanguage()
{
    QFETCH(QString, code);
    rt::useLanguage(code);
    rt::installTranslations();

    // The name's word and the instruction in the run's language, each within the page, and the
    // line to write the name on starting after the word, however long it is.
    const rt::PageContent page = forms::scheda(1, board::Grid { 5, 4 });
    const forms::SchedaLayout l = forms::schedaLayout(QSize(500, 375), board::Grid { 5, 4 });
    QStringList texts;
    double nameEnds = 0;
    for (const auto &step : page.steps()) {
        if (step.kind != rt::PageContent::Step::Text || step.text.size() <= 2)
            continue;
        texts << step.text;
        QFont font;
        QVERIFY(font.fromString(step.font));
        const double width = QFontMetricsF(font).horizontalAdvance(step.text);
        QVERIFY2(step.rect.left() + width <= l.pagina.width(),
                 qPrintable(QStringLiteral("«%1» is %2 units wide").arg(step.text).arg(width)));
        if (texts.size() == 1)
            nameEnds = step.rect.left() + width;
    }
    const QStringList expected { QCoreApplication::translate("scheda", "Nome:"),
                                 QCoreApplication::translate("scheda", forms::istruzioneScheda) };
    QCOMPARE(texts, expected);
    if (code != QLatin1String("it"))
        QVERIFY(texts != (QStringList { QStringLiteral("Nome:"), QString::fromUtf8(forms::istruzioneScheda) }));
    bool lineFound = false;
    for (const auto &step : page.steps()) {
        if (step.kind == rt::PageContent::Step::Line && qAbs(step.line.y1() - (l.nome.bottom() - 2)) < 0.01) {
            lineFound = true;
            QVERIFY2(std::min(step.line.x1(), step.line.x2()) > nameEnds,
                     qPrintable(QStringLiteral("the name's line starts at %1, the word ends at %2")
                                        .arg(std::min(step.line.x1(), step.line.x2()))
                                        .arg(nameEnds)));
        }
    }
    QVERIFY(lineFound);
}

QTEST_MAIN(TestLingua)
#include "tst_lingua.moc"
