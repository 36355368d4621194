#pragma once

#include <QApplication>

// The application object. It keeps no state; it only declares what the program supports and
// gives Qt's own texts in German.
class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
};
