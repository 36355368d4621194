/*
 * Loads Qt's German translation from the given folder and installs it for the whole program, in
 * that order.
 */
#include "system/QtGerman.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

bool installQtGerman(const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    // On either failure the unique_ptr still owns the translator and deletes it.
    if (!translator->load(QStringLiteral("qtbase_de"), folder)) {
        return false;
    }
    if (!QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    // The application object owns it from here on.
    translator.release();
    return true;
}
