#pragma once

#include "runtime/form.h"
#include "runtime/platform/records/records.h"

#include <QAbstractButton>
#include <QList>

class QLabel;
class QScrollArea;

namespace forms {

// What picture symbol n shows, in a word of the run's language ("sole"), for a screen reader.
QString symbolName(int n);

// A child's big button: the child's symbol, and the name under it exactly as typed (accents,
// emoji, right-to-left text; an "&" is not an access key). A screen reader hears the name.
// Space, Enter and Return press it; the arrows are left to the buttons' grid.
class BambinoButton final : public QAbstractButton
{
    Q_OBJECT
public:
    BambinoButton(const rt::Child &child, QWidget *parent = nullptr);
    const rt::Child &child() const { return m_child; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The smallest side of a child's button at scale 1.
    static constexpr int kMinSide = 120;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    rt::Child m_child;
};

class Bambini;

} // namespace forms

// "Chi gioca?": one big button per child of the class list, before the theme chooser; the
// chosen child is the one whose rounds are recorded until another is chosen. Opens only when
// the grown-ups turned it on and there is a class list.
class ChiGioca : public rt::Form
{
public:
    ChiGioca();
    ~ChiGioca() override;

    // The class list shown (takes effect at the next load).
    void setBambini(const QList<rt::Child> &list) { m_bambini = list; }
    const QList<rt::Child> &bambini() const { return m_bambini; }
    // Whether children say who plays in this run: on, and a class list.
    bool inUso() const;
    // The child playing now; a null id when nobody was chosen.
    static rt::Child &scelto();

    // The buttons, in the list's order (while loaded).
    QList<forms::BambinoButton *> bottoni() const;

    // A child's button was pressed: that child plays, and the theme chooser opens.
    void Bambino_Click(int index);

    // Opens the first window of the game: "Chi gioca?" when it is on and the class list (asked
    // of the records, without waiting) has children, else the theme chooser.
    static void apriPrimaFinestra();
    // From the theme chooser back to "Chi gioca?", the class list read again.
    static void torna();

protected:
    void createDesign(rt::FormWindow &window) override;
    void releaseDesign() override;
    void Form_Load() override;
    void Form_FrameKnown() override;
    bool wantsFullScreen() const override;

private:
    void Centra();

    QList<rt::Child> m_bambini;
    QLabel *m_titolo = nullptr;
    QScrollArea *m_scorrimento = nullptr;
    forms::Bambini *m_griglia = nullptr;
};
