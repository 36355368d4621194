#pragma once

#include "core/Ending.h"
#include "core/prefs/PrefsState.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class MenuBar1;
class Platform;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSessionManager;
class QTimer;
class TextArea;
class TextLabel;
class Window2;
struct DayStep;
struct DayText;

// The main window: one day's watchwords and every command of the program.
//
// Window1 follows the program's algorithms step by step; the rules themselves (date texts and
// calendar steps, the data file, the preferences line) are plain functions in the core library.
// Its methods are defined in files by subject, all in this folder:
//   Window1.cpp            start-up, open sequence, ending, the guard around every handler
//   Window1_Menu.cpp       menu items and their handlers
//   Window1_Layout.cpp     the window and its eighteen controls
//   Window1_Buttons.cpp    text size, information page, push buttons
//   Window1_Access.cpp     accessible names, tool tips and every key of the window
//   Window1_Data.cpp       entry lookup and copy
//   Window1_Calendar.cpp   today's date, day steps, day-change timer
//   Window1_Prefs.cpp      reading the preferences file, saving it (prefs_sichern), and the
//                          save kept for a dying display
// Every way an end comes goes through endBy(), which does what Ending decides. Everything it
// asks of the system goes through Platform.
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and its controls and runs the open sequence.
    explicit Window1(Platform &platform, QWidget *parent = nullptr);
    ~Window1() override;

    // Controls, by name.
    TextArea *Losungstext() const { return m_losungstext; }
    TextArea *Lehrtext() const { return m_lehrtext; }
    TextLabel *Losungsvers() const { return m_losungsvers; }
    TextLabel *Lehrtextvers() const { return m_lehrtextvers; }
    TextLabel *Datum() const { return m_datum; }
    QPlainTextEdit *Blindfeld() const { return m_blindfeld; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QPushButton *Info() const { return m_info; }
    TextLabel *Version() const { return m_version; }
    QPushButton *go_back() const { return m_goBack; }
    QPushButton *go_today() const { return m_goToday; }
    QPushButton *go_forw() const { return m_goForw; }
    QTimer *Timer1() const { return m_timer1; }
    QPushButton *BevelButton1() const { return m_bevelButton1; }
    QPushButton *BevelButton2() const { return m_bevelButton2; }
    TextLabel *Label1() const { return m_label1; }
    QPushButton *BevelButton3() const { return m_bevelButton3; }

    // Handlers of the controls.
    void PushButton1_Action();
    void PushButton2_Action();
    void Info_Action();
    void go_back_Action();
    void go_today_Action();
    void go_forw_Action();
    void Timer1_Action();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();

    // Menu items, by name.
    QMenu *EditMenu() const;
    QAction *EditSelectAll() const;
    QAction *UntitledMenu0() const;
    QAction *EditClear() const;
    QAction *EditPaste() const;
    QAction *EditCopy() const;
    QAction *EditCut() const;
    QAction *UntitledMenu1() const;
    QAction *EditUndo() const;
    QMenu *FileMenu() const;
    QAction *AblageUeber() const;
    QAction *FileQuit() const;

    void Event_Open();
    void Event_Close();
    void Event_EnableMenuItems();
    // Asked from outside to end (SIGTERM, SIGHUP, SIGINT): as "Beenden".
    void Event_EndRequest();
    // The desktop session ends: the size is saved now, as "Beenden" saves it, but the program
    // goes on, as the session manager asks; it ends the program itself, unless the user cancels
    // the logout.
    void Event_CommitData(QSessionManager &manager);
    bool _AblageUeber_Action();
    bool _EditCopy_Action();
    bool _FileQuit_Action();

    void Kopieren();
    QString Datum_testen();
    bool Losungsfile_einlesen(const QString &date);
    void Infos();
    void prefs_sichern();

    // The start-up read of the preferences file: sets Text_Size.
    void readPrefs();
    // The session-end save, as Event_CommitData runs it; `mayReport` asks the session manager
    // whether a failure may be shown, and is only asked when the save failed.
    void saveForSession(const std::function<bool()> &mayReport);
    // Gives both text areas the font size that Text_Size asks for on the main screen.
    void applyTextSize();

    // Where the program's end stands: main() asks whether the window ended the program while
    // it opened.
    const Ending &ending() const { return m_ending; }

    // The missing-data dialog, created on first use.
    Window2 &window2();

    // Makes `tag` the selected date: t_datum, t_tag, t_monat and t_jahr, always together. Tests
    // choose the day a step starts from with it.
    void selectDay(const DayText &day);

    // Run-time state, with the names the program's algorithms give it. Window1's own methods
    // write it; tests read it.
    QString g_datum;
    QString g_monat;
    QString g_jahr;
    QString g_tag;
    QString t_datum;
    QString t_jahr;
    QString t_monat;
    QString t_tag;
    QString f_info;
    qint64 Text_Size = 0;
    bool schaltjahr = false;
    QString prefs;
    qint64 Jahreszahl = 0;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // Accessible names and descriptions, tool tips, and every key of the window.
    void setUpAccessibility();
    void AddMenuHandlers();
    void AddEndHandlers();

    // Runs a step; what failed in it, as the message that tells the user, or nothing.
    std::optional<QString> failureOf(void (Window1::*step)());
    // Runs a handler; whatever fails in it is told to the user, and the program goes on. True
    // when the handler ran to its end.
    bool guarded(void (Window1::*handler)());
    enum class Beep { First, None };
    // Every message of the window: a beep, as a rule, and a modal box; nothing once the program
    // was asked to end.
    void tell(const QString &message, Beep beep = Beep::First);
    // The one way a button, the timer and a menu item reach their handler: guarded.
    template <typename Sender, typename Signal>
    void connectGuarded(Sender *sender, Signal signal, void (Window1::*handler)())
    {
        connect(sender, signal, this, std::bind_front(&Window1::guarded, this, handler));
    }
    // The menu items' handlers answer whether they handled the command; the item only asks
    // that they run.
    void onAblageUeber();
    void onEditCopy();
    void onFileQuit();
    // Return and Enter press the default button, or the push button that has the focus, as in a
    // dialog.
    void pressDefaultButton();
    // The open sequence's lookup of today, with its message when today has no entry.
    void openOnToday();

    // The day steps' common end: the day's lookup, or the message where the step stops.
    void goStep(const DayStep &step);
    // Shows today (after a fresh reading of the clock) and makes it the selected date.
    void showToday(const QString &today);
    // Tells a screen reader the day the window has just moved to, as it is shown.
    void announceDay();
    // The size buttons' common end: the new size, applied and told to a screen reader.
    void setTextSize(qint64 size);
    // Every way an end comes ends here, and the handlers only say which way came: Ending
    // decides; the size is saved (prefs_sichern); a failed save is told once, and for the
    // session's save only when `mayReport` allows; then the program is asked to end with exit
    // code 0 where the decision says so.
    void endBy(Ending::Way way, const std::function<bool()> &mayReport = {});
    // Keeps the line that an orderly end would write for an end that no handler sees, or
    // withdraws it when the size is the one the file holds.
    void prepareEmergencySave();

    Platform &m_platform;
    MenuBar1 *m_menuBar = nullptr;
    std::unique_ptr<Window2> m_window2;
    // The missing-data dialog waits for its answer.
    bool m_missingDataOnScreen = false;
    // Decides for every way an end comes what is saved and when the program ends.
    Ending m_ending;
    // The size the preferences file holds.
    PrefsState m_prefsState;

    TextArea *m_losungstext = nullptr;
    TextArea *m_lehrtext = nullptr;
    TextLabel *m_losungsvers = nullptr;
    TextLabel *m_lehrtextvers = nullptr;
    TextLabel *m_datum = nullptr;
    QPlainTextEdit *m_blindfeld = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QPushButton *m_info = nullptr;
    TextLabel *m_version = nullptr;
    QPushButton *m_goBack = nullptr;
    QPushButton *m_goToday = nullptr;
    QPushButton *m_goForw = nullptr;
    QTimer *m_timer1 = nullptr;
    QPushButton *m_bevelButton1 = nullptr;
    QPushButton *m_bevelButton2 = nullptr;
    TextLabel *m_label1 = nullptr;
    QPushButton *m_bevelButton3 = nullptr;
};
