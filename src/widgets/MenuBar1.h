#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The menu bar: "&Ablage" and "&Bearbeiten". The items carry their names as object names.
class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar1(QWidget *parent = nullptr);

    QMenu *FileMenu = nullptr;
    QAction *FileQuit = nullptr;
    QAction *AblageUeber = nullptr;

    QMenu *EditMenu = nullptr;
    QAction *EditUndo = nullptr;
    QAction *UntitledMenu1 = nullptr;
    QAction *EditCut = nullptr;
    QAction *EditCopy = nullptr;
    QAction *EditPaste = nullptr;
    QAction *EditClear = nullptr;
    QAction *UntitledMenu0 = nullptr;
    QAction *EditSelectAll = nullptr;

private:
    void Untitled0(); // builds "&Ablage"
    void Untitled1(); // builds "&Bearbeiten"
    QAction *addItem(QMenu *menu, const char *name, const QString &text,
                     const QKeySequence &shortcut = {});
};
