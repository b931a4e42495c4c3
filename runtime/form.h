#pragma once

#include "numbers.h"
#include "services.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRegion>

#include <functional>

class QScreen;

namespace rt {

class Form;
class SurfaceOverlay;

// The on-screen window of a loaded form: a frame, an optional menu bar and the client
// surface on which the form's controls stand.
class FormWindow : public QMainWindow
{
    Q_OBJECT
    // For whatever shows over the window (a message box) and enlarges its words alike.
    Q_PROPERTY(double zoom READ zoom)
public:
    explicit FormWindow(Form &form);
    ~FormWindow() override;

    Form &form() const { return m_form; }
    // Whether this is the window of its form now. Once the form is unloaded the window only
    // waits for deletion, and whatever Qt still delivers to it must reach no handler.
    bool isCurrent() const;
    // The client area; controls are its children and positions are measured from its corner.
    QWidget *surface() const;

    // Drawing state of the window.
    Integer ScaleMode = 1; // 1 twips, 3 pixels
    bool AutoRedraw = false;
    Integer DrawWidth = 1;
    Integer FillStyle = 1; // 0 solid, 1 transparent

    // Units of the window's scale in one pixel: the design's units, whatever the enlargement.
    double unitsPerPixel() const { return (ScaleMode == 3 ? 1.0 : 15.0) / m_zoom; }
    // How much larger than designed the client area and its controls show now: 1 in a
    // window of the design's size; the factor that fills the window's room with the design
    // when it is full screen, maximised or made larger.
    double zoom() const { return m_zoom; }
    // The size, in the design's pixels, that the enlargement fits into the window's room;
    // the client area's own size unless set (a window can be enlarged as another is).
    void setEnlargementReference(QSize design);

    // Keeps the painted layer above the controls after one of them is brought to the front.
    void keepOverlayOnTop();

    // Fills the area around point (x, y) of the client area, in the window's scale, up to
    // pixels of exactly the border colour, painting it with FillColor over the controls; as
    // drawn on the screen itself, it lasts until that area repaints. Nothing is painted on a
    // border pixel.
    void FloodFill(double x, double y, QRgb border);
    // The colour of surface fills.
    QRgb FillColor = 0x000000;

    // Prints the client area as it shows now on one page of the default printer, fitted to
    // the sheet. The page is made at once; done runs as a handler once the printer's answer
    // is known. False, and done never runs, while an earlier page is still on its way.
    bool PrintForm(std::function<void(const PrintOutcome &)> done);

    // Shows the window over the whole of the monitor it is on, its client area enlarged to
    // fill the monitor's height or width and centred on a white ground.
    void showFullScreenCentred();
    // Back from full screen to a window of the design's size.
    void showWindowed();
    // Full screen on and off (F11), unless the windows are locked; the windows shown after
    // this one keep to the choice until their form's own wish changes.
    void toggleFullScreen();
    // Locked windows offer the window manager no way to minimise them and stay above the
    // others. Takes effect when the window is next shown.
    void setLocked(bool locked);

    // Completes the window once the design's controls stand on the client surface: the
    // layer painted over them, the controls' default font, and a client area of the
    // design's size.
    void finishDesign(QSize client);

    // From now until the window system has told the frame it draws around the shown window,
    // or until the user acts on the window, the form hears of the frame once it is known.
    void watchFrame();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Form &m_form;
    // Brings m_scratch up to date with what shows on the screen.
    void refreshScratch();

    // Raises Form_FrameKnown when the frame watched for has become known.
    void checkFrame();
    void stopWatchingFrame();

    // Enlarges or shrinks the client area and its controls to zoom, and centres it.
    void fitClientArea();
    void applyZoom(double zoom);
    // The window's size out of full screen, and widening to it when the menu bar has grown.
    QSize windowedSize() const;
    void widenForMenu();

    bool m_frameWatched = false;
    QWidget *m_surface = nullptr; // the client area, the controls' parent
    QWidget *m_ground = nullptr;  // the white ground the client area is centred on
    QSize m_client;               // its size in the design
    QSize m_reference;            // what the enlargement fits into the room, in the design's pixels
    double m_zoom = 1.0;
    bool m_locked = false;
    SurfaceOverlay *m_overlay = nullptr;
    // The client area as it shows, for fills: null until the first fill, then brought up to
    // date where it was repainted since (refreshScratch); the fill reads it and paints into it.
    QImage m_scratch;
};

// A window of the program: one instance per form class for the whole run. Loading builds
// the on-screen window from the design and raises Form_Load; unloading destroys the window
// and its controls but keeps the instance and its members.
class Form
{
public:
    Form() = default;
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;
    virtual ~Form();

    // Builds the window from its design and raises Form_Load; nothing happens when loaded.
    void Load();
    // Loads the form if needed and shows it.
    void Show();
    // Destroys the window and every control; a handler that calls this runs on to its end.
    void Unload();
    bool isLoaded() const { return !m_window.isNull(); }

    // The on-screen window; fails when the form is not loaded.
    FormWindow &window() const;

    // The window's outer edges and size, frame included, in twips.
    float Left() const;
    void setLeft(float twips);
    float Top() const;
    void setTop(float twips);
    float Width() const;
    float Height() const;

    // Whether any form of the program is loaded.
    static bool anyLoaded();
    // Unloads every loaded form, as if each were closed through its frame.
    static void unloadAll();
    // Whether the forms are being unloaded all at once: the program is ending.
    static bool unloadingAll();

protected:
    // Creates the design's controls on the new window and takes note of them.
    virtual void createDesign(FormWindow &window) = 0;
    // Forgets the controls of the window being destroyed.
    virtual void releaseDesign() = 0;
    // Whether the window shows over the whole monitor when it is shown.
    virtual bool wantsFullScreen() const { return false; }
    // Raised once per load, after the design is built and before the window shows.
    virtual void Form_Load() {}
    // A mouse button went down on the window's own surface: button 1 left, 2 right,
    // 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in the window's scale.
    virtual void Form_MouseDown(Integer button, Integer shift, float x, float y);
    // A key that types a character was pressed in the window (not one held with Ctrl, Alt
    // or Meta, which belong to menus and shortcuts).
    virtual void Form_KeyPress(QChar key);
    // Raised at most once per load, when the window system has put its frame around the
    // shown window and told its size, before the user has acted on the window: from here on
    // Width and Height count the frame. A window manager tells the frame only once the window
    // is on the screen, so a place computed from the outer size in Form_Load may be computed
    // again here. Not raised where the window system draws no frame.
    virtual void Form_FrameKnown() {}

private:
    friend class FormWindow;
    QPointer<FormWindow> m_window;
};

// Shows the start-up form and dispatches events until no form is loaded; returns the exit
// status once every window has left the screen.
int run(Form &startup);

// What the grown-up's gesture (Ctrl+Alt+I, in any window of the program) runs, over that window.
void setSettingsGesture(std::function<void(FormWindow &)> gesture);

// Whether the program's windows are locked now, as the game decides; unlocked until it says.
// Locked windows neither close nor minimise, they show full screen, and F11 and Ctrl+Q do
// nothing.
void setLockPolicy(std::function<bool()> locked);

// The monitor the program's windows are on, task bars included, in twips: its size and its
// place among the desktop's monitors.
namespace Screen {
float Width();
float Height();
float Left();
float Top();
} // namespace Screen



// The form instance of class T, created on first use and kept until the program ends.
template <typename T>
T &instance()
{
    static T form;
    return form;
}

} // namespace rt
