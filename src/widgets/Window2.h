#pragma once

#include <QDialog>

class Platform;
class QPushButton;
class TextLabel;

// The dialog that says the data file is missing. It can open the program's homepage; the
// program ends after it, however it was closed. Its parent is the main window while that is on
// screen, else none.
class Window2 : public QDialog {
    Q_OBJECT
public:
    explicit Window2(Platform &platform, QWidget *parent = nullptr);

    QPushButton *PushButton1() const { return m_pushButton1; }
    TextLabel *StaticText1() const { return m_staticText1; }
    QPushButton *PushButton2() const { return m_pushButton2; }

    void PushButton1_Action();
    void PushButton2_Action();
    void Event_Open();

    // Escape and the close box act like "Abbruch".
    void reject() override;

    // The three lines of the message, broken by carriage returns.
    static QString message();
    // The program's homepage, which the dialog opens; the information page of each data year
    // lies below it too ("Info" falls back to it).
    static QString homepage();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    Platform &m_platform;
    QPushButton *m_pushButton1 = nullptr;
    TextLabel *m_staticText1 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
};
