// Floor (a) of the start-up benchmark: the toolkit's least cost of a shown window, one empty
// window of the main window's content size.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(541, 341);
    window.show();
    return QApplication::exec();
}
